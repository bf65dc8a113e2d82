// Experience as a license level with an animated bar, the cash and letters
// counters, and the reward sequence after a level: the bars slide in, the
// pending rewards are credited and counted up, and the bars slide out.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "menu/LicenseLevels.h"
#include "menu/mainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/text/Culture.h"
#include "platform/ui/Loc.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"

namespace {
constexpr int kCountSteps = 30;
constexpr float kCountStepSeconds = 0.01f;
constexpr float kBarSlideSeconds = 0.3f;
// Where the bars sit on screen, and how far above it they wait.
constexpr float kExperienceBarX = 1080;
// Local y of a bar while it waits off screen; y 0 is its resting place. PlaceBars and MoveBars
// take one of these two heights.
constexpr float kBarsHiddenY = 300;
constexpr float kFxSeconds = 0.3f;

// Step i of the count from one value to another, in whole numbers; the
// last step lands on the exact value (the product is wide enough for any
// two counters).
int Step(int from, int to, int i) {
    // Multiplying before dividing keeps the small steps: from 100 to 250, step 10 gives 100 + 10 *
    // 150 / 30 = 150. From 0 to 10 the first two steps stay at 0 and step 3 shows 1. A falling
    // counter works too, since the difference is then negative.
    return static_cast<int>(from + static_cast<int64_t>(i) * (static_cast<int64_t>(to) - from) / kCountSteps);
}

// Reads a counter back from its label, whatever group separators the number was written with:
// "1,250" and "1 250" both give 1250. A minus sign is dropped with the rest. Text without digits,
// or a number too large for int, gives 0. The regex is static so that it is built once.
int ParseDigits(const std::string& text) {
    static const std::regex nonDigits("[^0-9]+");
    const std::string digits = std::regex_replace(text, nonDigits, "");
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

std::string WholeNumber(float value) { return std::to_string(Mathf::RoundToInt(value)); }
}  // namespace

// The strings passed to Invoke and CancelInvoke in this group of methods are names registered here
// with t.op. Renaming one of those methods means changing both places together.
void mainMenuManager::ReflectExperience(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_experieceForLevels", &M::_experieceForLevels);
    t.field("_cashCurrent", &M::_cashCurrent);
    t.field("_lettersCurrent", &M::_lettersCurrent);
    t.field("turboUpdatingExperience", &M::turboUpdatingExperience);
    t.field("turboUpdatingMoney", &M::turboUpdatingMoney);
    t.field("_targetExperienceProgressBarValue", &M::_targetExperienceProgressBarValue);
    t.field("_targetExperience", &M::_targetExperience);
    t.field("_previousExperience", &M::_previousExperience);
    t.field("_currentMaxExperience", &M::_currentMaxExperience);
    t.field("_moneyCountLabel", &M::_moneyCountLabel);
    t.field("_lettersCountLabel", &M::_lettersCountLabel);
    t.field("_moneyCountLabelShop", &M::_moneyCountLabelShop);
    t.field("_lettersCountLabelShop", &M::_lettersCountLabelShop);
    t.field("_licenseLevelProgressBar", &M::_licenseLevelProgressBar);
    t.field("_licenseLevelProgressBarLabel", &M::_licenseLevelProgressBarLabel);
    t.field("_licenseLevelNameLabel", &M::_licenseLevelNameLabel);
    t.field("_levelLabel", &M::_levelLabel);
    t.field("_gainLevelFX", &M::_gainLevelFX);

    t.op("SetExperienceAtStart", &M::SetExperienceAtStart);
    t.op("UpdateExperienceCashAndLetters", &M::UpdateExperienceCashAndLetters);
    t.op("TweenCurrencyAndExperienceIn", &M::TweenCurrencyAndExperienceIn);
    t.op("AddExperienceAndCurrency", &M::AddExperienceAndCurrency);
    t.op("TweenCurrencyAndExperienceOut", &M::TweenCurrencyAndExperienceOut);
    t.op("HideCurrencyAndExperience", &M::HideCurrencyAndExperience);
    t.op("PlayGainLevelFX", &M::PlayGainLevelFX);
    t.op("ScaleBackLevelLabel", &M::ScaleBackLevelLabel);
    t.op("HideGainLevelFX", &M::HideGainLevelFX);
}

// ================= the routines

CoroutineId mainMenuManager::StartRoutine(Coroutine routine, CoroutineId& id) {
    // One run of each animation at a time: a new one takes over from the old.
    StopRoutine(id);
    // The new id goes into the caller's member, which is how the next start finds this run and
    // stops it.
    id = StartCoroutine(std::move(routine));
    return id;
}

// An id of 0 stands for no run. The routines below don't clear their id when they end by
// themselves, so StopCoroutine can be handed the id of a run that is already over.
void mainMenuManager::StopRoutine(CoroutineId& id) {
    if (id != 0) StopCoroutine(id);
    id = 0;
}

// A missing label is skipped, so the home and shop counters can share one update even when a
// screen lacks one of them.
void mainMenuManager::SetCountLabel(const Ref<UILabel>& label, int value) {
    if (label) label->text = text::FormatNumberN0(value);
}

// The sound is heard through its object being active, not through a play call. The money count and
// the experience count share this one source, so whichever ends first silences it.
void mainMenuManager::SetCountingSound(bool on) {
    if (_countingSoundSource) _countingSoundSource->gameObject()->SetActive(on);
}

// ================= the license bar

void mainMenuManager::SetExperienceAtStart() {
    // Sets the bar without animation to the share of the current level already earned. With 700
    // experience in a level running from 500 to 1000 that is 200 / 500 = 0.4. Target and shown
    // value are set alike, so nothing is left to animate.
    const int experience = Profile().GetCurrentExperience();
    const int level = LicenseLevels::LevelOf(experience, _experieceForLevels);
    const int lower = LicenseLevels::LowerBound(level, _experieceForLevels);
    const int upper = LicenseLevels::UpperBound(level, _experieceForLevels);
    const float value = static_cast<float>(experience - lower) / static_cast<float>(upper - lower);
    _targetExperienceProgressBarValue = value;
    if (_licenseLevelProgressBar) _licenseLevelProgressBar->SetValue(value);
}

// Without atOnce the new target is merely stored and the bar keeps its shown value; with it, the
// bar jumps there as well.
void mainMenuManager::SetBarTarget(float target, bool atOnce) {
    _targetExperienceProgressBarValue = target;
    if (atOnce && _licenseLevelProgressBar) _licenseLevelProgressBar->SetValue(target);
}

void mainMenuManager::ShowLicenseLevel(int level) {
    if (_levelLabel) _levelLabel->text = std::to_string(level);
    // The level number is part of the translation key, so level 4 looks up "License_level_4".
    if (_licenseLevelNameLabel) _licenseLevelNameLabel->text = Loc::Get("License_level_" + std::to_string(level));
}

float mainMenuManager::ShownExperienceBeforeSlash() const {
    if (!_licenseLevelProgressBarLabel) return 0;
    const std::string& text = _licenseLevelProgressBarLabel->text;
    // For "120/500" this reads 120. When there is no slash, find gives npos and substr returns the
    // whole text, which is then read as one number.
    return static_cast<float>(ParseDigits(text.substr(0, text.find('/'))));
}

// Starts the counts from what the labels show now, not from a remembered total, so an interrupted
// count carries on from the number on screen. The profile must already hold the new totals,
// because the routines take their end values from it.
void mainMenuManager::UpdateExperienceCashAndLetters() {
    _cashCurrent = _moneyCountLabel ? ParseDigits(_moneyCountLabel->text) : 0;
    _lettersCurrent = _lettersCountLabel ? ParseDigits(_lettersCountLabel->text) : 0;
    StartRoutine(UpdateExperience(), _experienceRoutine);
    StartRoutine(UpdateMoneyAndLetters(), _moneyRoutine);
}

Coroutine mainMenuManager::UpdateMoneyAndLetters() {
    if (!turboUpdatingMoney) SetCountingSound(true);
    const PlayerDataManager& profile = Profile();
    for (int i = 1; i <= kCountSteps; ++i) {
        // The profile is read again after the wait on each step, so a total that changes during
        // the count is still the one the last step shows.
        co_await WaitForSeconds{kCountStepSeconds};
        // Integer steps: the last one lands on the exact value.
        const int cash = Step(_cashCurrent, profile.GetCurrentCash(), i);
        const int letters = Step(_lettersCurrent, profile.GetCurrentLetters(), i);
        SetCountLabel(_moneyCountLabel, cash);
        SetCountLabel(_moneyCountLabelShop, cash);
        SetCountLabel(_lettersCountLabel, letters);
        SetCountLabel(_lettersCountLabelShop, letters);
    }
    // The flag serves one run: it skips the counting sound above and is cleared here, so the next
    // count sounds again unless it is set anew.
    turboUpdatingMoney = false;
    SetCountingSound(false);
}

// Writes "earned/needed" for the current level, both counted from the level's start. In turbo mode
// the final text appears at once, with no steps and no sound.
Coroutine mainMenuManager::UpdateCurrentExperience() {
    const std::string maximum = WholeNumber(_currentMaxExperience);
    if (turboUpdatingExperience) {
        if (_licenseLevelProgressBarLabel) _licenseLevelProgressBarLabel->text = WholeNumber(_targetExperience) + "/" + maximum;
        co_return;
    }
    SetCountingSound(true);
    for (int i = 1; i <= kCountSteps; ++i) {
        co_await WaitForSeconds{kCountStepSeconds};
        // Here the steps are fractions rounded for display. From 0 to 200, step 15 shows 100, and
        // step 30 gives the target itself.
        const float shown = _previousExperience + (_targetExperience - _previousExperience) * static_cast<float>(i) /
                                                      static_cast<float>(kCountSteps);
        if (_licenseLevelProgressBarLabel) _licenseLevelProgressBarLabel->text = WholeNumber(shown) + "/" + maximum;
    }
    SetCountingSound(false);
}

// The routine reads its end values from these members, so they are set before it starts. Its
// starting value, _previousExperience, must be set by the caller beforehand.
void mainMenuManager::CountExperienceLabel(float target, float maximum) {
    _targetExperience = target;
    _currentMaxExperience = maximum;
    StartRoutine(UpdateCurrentExperience(), _experienceCountRoutine);
}

// Plays the way from the previously shown experience to the current one. For each level gained the
// bar is sent to full, the level text changes and the bar restarts from 0; the remainder then
// fills the level reached. From level 3 to 5 the loop runs twice, about two seconds, before the
// final fill.
Coroutine mainMenuManager::UpdateExperience() {
    const float delay = turboUpdatingExperience ? 0.0f : 1.0f;
    // Copied because the member is cleared near the end, while this run needs one answer
    // throughout. In turbo mode the delay is 0, so the timed waits and the level-up effect are
    // skipped.
    const bool turbo = turboUpdatingExperience;
    PlayerDataManager& profile = Profile();
    // The cap applies to what is shown; the profile's own value isn't changed here.
    const int current = std::min(profile.GetCurrentExperience(), LicenseLevels::kMaxShownExperience);
    const int previous = profile.GetPreviousExperience();
    if (current == previous) co_await NextFrame{};

    const int newLevel = LicenseLevels::LevelOf(current, _experieceForLevels);
    int oldLevel = LicenseLevels::LevelOf(previous, _experieceForLevels);
    _previousExperience = ShownExperienceBeforeSlash();
    // Fills the bar and label for one level. With current at 700 and bounds of 500 and 1000,
    // target is 200 and maximum 500, so the bar goes to 0.4 and the label counts to "200/500".
    auto fillFor = [&](int level) {
        const float lower = static_cast<float>(LicenseLevels::LowerBound(level, _experieceForLevels));
        const float maximum = static_cast<float>(LicenseLevels::UpperBound(level, _experieceForLevels)) - lower;
        const float target = static_cast<float>(current) - lower;
        SetBarTarget(target / maximum, turbo);
        CountExperienceLabel(target, maximum);
    };
    while (oldLevel < newLevel) {
        SetBarTarget(1, turbo);
        const float maximum = static_cast<float>(LicenseLevels::UpperBound(oldLevel, _experieceForLevels) -
                                                 LicenseLevels::LowerBound(oldLevel, _experieceForLevels));
        // Before the level changes, the label counts to a full level, such as "500/500", in step
        // with the bar's target of 1.
        CountExperienceLabel(maximum, maximum);
        ++oldLevel;
        if (delay > 0) co_await WaitForSeconds{delay};
        ShowLicenseLevel(oldLevel);
        if (!turbo) SetBarTarget(0, true);
        // The next count must begin at the start of the new level, not at the old level's number
        // still on the label.
        _previousExperience = 0;
        if (delay > 0) PlayGainLevelFX();
        fillFor(oldLevel);
    }
    ShowLicenseLevel(newLevel);
    fillFor(newLevel);
    turboUpdatingExperience = false;
    // A run stopped during one of the waits above doesn't get here.
    profile.SetPreviousExperienceAfterUpdate();
    if (delay > 0) co_await WaitForSeconds{delay};
}

// ================= the level-up effect

void mainMenuManager::PlayGainLevelFX() {
    PlaySound(_gainLevelSound);
    if (_levelLabel) TweenScale::Begin(*_levelLabel->gameObject(), kFxSeconds, Vector3(1.5f, 1.5f, 1.5f));
    Invoke("ScaleBackLevelLabel", kFxSeconds);
    if (_gainLevelFX) {
        _gainLevelFX->SetActive(true);
        TweenScale::Begin(*_gainLevelFX, kFxSeconds, Vector3::one());
    }
    Invoke("HideGainLevelFX", 2 * kFxSeconds);
}

void mainMenuManager::ScaleBackLevelLabel() {
    if (_levelLabel) TweenScale::Begin(*_levelLabel->gameObject(), kFxSeconds, Vector3::one());
    // Shrinking to zero also prepares the next level-up, whose tween to full size then starts from
    // nothing.
    if (_gainLevelFX) TweenScale::Begin(*_gainLevelFX, kFxSeconds, Vector3::zero());
}

void mainMenuManager::HideGainLevelFX() { SetShown(_gainLevelFX, false); }

// ================= the reward sequence after a level

void mainMenuManager::PlaceBars(float y) {
    if (_experienceScreen) _experienceScreen->transform()->SetLocalPosition({kExperienceBarX, y, 0});
    if (_currencyScreen) _currencyScreen->transform()->SetLocalPosition({0, y, 0});
}

// The x values must match those in PlaceBars, or the bars would drift sideways while sliding.
void mainMenuManager::MoveBars(float y, float seconds) {
    if (_experienceScreen) TweenPosition::Begin(*_experienceScreen, seconds, {kExperienceBarX, y, 0});
    if (_currencyScreen) TweenPosition::Begin(*_currencyScreen, seconds, {0, y, 0});
}

// Timeline: slide in until 0.3 seconds, credit the rewards at 1, slide out at 4, hidden at 4.3.
// Slide-outs still pending from an earlier run are cancelled first, since they would take the bars
// away too soon.
void mainMenuManager::TweenCurrencyAndExperienceIn() {
    CancelInvoke("TweenCurrencyAndExperienceOut");
    CancelInvoke("HideCurrencyAndExperience");
    // Placed before being shown, so the bars don't appear for a moment where they last stood.
    PlaceBars(kBarsHiddenY);
    SetShown(_experienceScreen, true);
    SetShown(_currencyScreen, true);
    MoveBars(0, kBarSlideSeconds);
    Invoke("AddExperienceAndCurrency", 1);
    Invoke("TweenCurrencyAndExperienceOut", 4);
}

void mainMenuManager::AddExperienceAndCurrency() {
    PlayerDataManager& profile = Profile();
    // Rewards arrive as fractions; only whole amounts are credited.
    if (profile.GetCashToBeAdded() != 0) profile.AddCash(static_cast<int>(profile.GetCashToBeAdded()));
    if (profile.GetExperienceToBeAdded() != 0) profile.AddExperience(static_cast<int>(profile.GetExperienceToBeAdded()));
    if (profile.GetLettersToBeAdded() != 0) profile.AddLetters(static_cast<int>(profile.GetLettersToBeAdded()));
    SaveProfile();
    // ExperienceWithPending adds the pending amount to the credited one, so without this reset the
    // same experience would count twice.
    profile.ResetRewardsToBeAdded();
    // Comes last because the counting routines use the profile's new totals as their end values.
    UpdateExperienceCashAndLetters();
}

void mainMenuManager::TweenCurrencyAndExperienceOut() {
    CancelInvoke("HideCurrencyAndExperience");
    MoveBars(kBarsHiddenY, kBarSlideSeconds);
    // Hiding waits for the slide to end; doing it at once would cut the movement off.
    Invoke("HideCurrencyAndExperience", kBarSlideSeconds);
}

void mainMenuManager::HideCurrencyAndExperience() {
    SetShown(_experienceScreen, false);
    SetShown(_currencyScreen, false);
    for (const Ref<GameObject>& object : _tempHideObjectsToShowCurrency) SetShown(object, true);
}
