// The in-level interface at the end of a rodeo run: the summary that counts
// the time bonus against the level's best time and a thousand points off per
// crash, its violet stars and rewards, the post to the level's leaderboard,
// and the second page with that leaderboard's top five.
#include <memory>

#include "core/AchievementBook.h"
#include "core/PlayerDataManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/services/SocialService.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "rodeo/RodeoLevelManager.h"
#include "rodeo/RodeoScoring.h"

using namespace InterfaceBits;


// A finished rodeo run is scored, counted up on screen and offered to its leaderboard here.
// ShowRodeoSummary asks for the leaderboard, resets the screen and starts a coroutine that counts
// the time bonus, then the crash penalty, and hands the rewards to the profile. RodeoScoring does
// the arithmetic from a snapshot of the run and a set of rules; star awarding, label counting and
// routine control are shared with the ordinary summary. The leaderboard arrives through callbacks
// in two stages, scores first and player names after.
void UIManager::ReflectRodeo(TypeBuilder<UIManager>& t) {
    FIELD(_rodeoMaxPoints), FIELD(_finalTimeBonus), FIELD(_levelSummaryScreenRodeoFailed), FIELD(_rodeoFailMessage);
    FIELD(summaryRodeoMovable), FIELD(_coin1Rodeo), FIELD(_coin2Rodeo), FIELD(_coin3Rodeo), FIELD(_lootBoxRodeo);
    FIELD(_violetCoinSprite), FIELD(_finalTimeLabelRodeo), FIELD(_finalTimeBonusLabelRodeo);
    FIELD(_totalCrashesCountLabelRodeo), FIELD(_totalCrashesPointsPenaltyLabelRodeo), FIELD(_totalPointsLabelRodeo);
    FIELD(summaryRodeoLettersEarned), FIELD(summaryExperienceGainedRodeo), FIELD(summaryCashEarnedRodeo);
    FIELD(skipRodeoButton), FIELD(summaryContinueRodeoButton), FIELD(_loadingLeaderboardScreen);
    FIELD(_leaderboardScreen), FIELD(_leaderboardRanks), FIELD(_leaderboardNames), FIELD(_leaderboardScores);
    FIELD(_leaderboardPlayerColor);
    OP(UpdateRodeoSummaryBeforeShowing), OP(UpdateTotalPointsRodeo), OP(SkipRodeoSummary);
    OP(ReadRodeoLeaderboard), OP(ShowIosRodeoLeaderboard);
}

namespace {
// Used both in the rules given to RodeoScoring and for the _crashPenalty member, so the two agree
// during a rodeo summary.
constexpr float kRodeoCrashPenalty = 1000;
const Color kEmptyRowColor{0.9f, 0.9f, 0.93f, 1};
}  // namespace

// Gives null when there is no _rlm or when it lacks the component; the callers in the summary then
// fall back to defaults.
RodeoLevelManager* UIManager::Rodeo() const { return _rlm ? _rlm->GetComponent<RodeoLevelManager>() : nullptr; }

void UIManager::ShowRodeoSummary() {
    // Setting this first closes the run: FailRodeoMode and FinishBowlingMode both return once
    // _ended is true.
    _ended = true;
    const RodeoLevelManager* rodeo = Rodeo();
    // The board is requested before the counting starts, so it can load while the player watches
    // the score. Without a rodeo manager the id falls back to 1.
    if (Social::Get().IsSignedIn()) ReadRodeoLeaderboard(rodeo ? rodeo->_leadeboardID : 1);
    ShowSummaryDriver();
    // The reset has to come before the screen is shown, or the previous texts and coins would
    // flash up.
    UpdateRodeoSummaryBeforeShowing();
    Show(_levelSummaryScreenRodeo, true);
    MoveTo(summaryRodeoMovable, {0, 67, 0}, 0.3f);
    RunSummaryRoutine(UpdatingRodeoSummaryScreen());
}

// Two stars give two violet coins, one grey coin and a grey box; the box turns gold only at three.
void UIManager::ShowRodeoStars(int stars) {
    UISprite* coins[] = {_coin1Rodeo.get(), _coin2Rodeo.get(), _coin3Rodeo.get()};
    for (int i = 0; i < 3; ++i) {
        if (coins[i]) coins[i]->spriteName = i < stars ? _violetCoinSprite : _greyCoinSprite;
    }
    if (_lootBoxRodeo) _lootBoxRodeo->spriteName = stars >= 3 ? _goldLootBoxSprite : _greyLootBoxSprite;
}

namespace {
// The penalty comes from the constant, not from _crashPenalty, because the thresholds are already
// needed in UpdateRodeoSummaryBeforeShowing, before the coroutine sets that member.
RodeoRules RulesOf(const UIManager& ui) {
    RodeoRules rules;
    rules.maxPoints = ui._rodeoMaxPoints;
    rules.crashPenalty = kRodeoCrashPenalty;
    rules.palletDeliveryXP = ui.palletDeliveryXP;
    rules.letterXp = ui.letterXp;
    rules.allLettersXp = ui.allLettersXp;
    return rules;
}

StarThresholds RodeoThresholds(const RodeoRules& rules) {
    // The first three entries are read without a size check, so RodeoScoring must return at least
    // three thresholds.
    const std::vector<float> t = RodeoScoring::Thresholds(rules);
    return {t[0], t[1], t[2]};
}
}  // namespace

void UIManager::UpdateRodeoSummaryBeforeShowing() {
    _skippingSummary = false;
    // A skipped summary leaves the current speed at 0, so it is restored from the base value;
    // otherwise the next summary would run without pauses.
    _summaryUpdateSpeedCurrent = _summaryUpdateSpeedBase;
    PlaceAt(summaryRodeoMovable, {0, 1000, 0});
    // The coins begin at the stars already stored for the level; AwardStars lights further ones as
    // the score grows.
    ShowRodeoStars(StoredProgress());
    const StarThresholds t = RodeoThresholds(RulesOf(*this));
    UISprite* coins[] = {_coin1Rodeo.get(), _coin2Rodeo.get(), _coin3Rodeo.get()};
    for (int i = 0; i < 3; ++i) {
        if (coins[i]) SetText(coins[i]->GetComponentInChildren<UILabel>(true), Number(t[i]) + " " + Text("PtsLabel"));
    }
    for (UILabel* label : {_finalTimeLabelRodeo.get(), _finalTimeBonusLabelRodeo.get(),
                           _totalCrashesCountLabelRodeo.get(), _totalCrashesPointsPenaltyLabelRodeo.get(),
                           _totalPointsLabelRodeo.get(), summaryRodeoLettersEarned.get(),
                           summaryExperienceGainedRodeo.get(), summaryCashEarnedRodeo.get()}) {
        SetText(label, "");
    }
    if (_summaryFinalPointsProgressBarRodeo) _summaryFinalPointsProgressBarRodeo->SetValue(0);
}

// Shows a running total, never below zero, and sets the bar's target as a share of the maximum:
// 7500 of 10000 gives 0.75. A maximum of zero gives 0 instead of a division by zero.
void UIManager::UpdateTotalPointsRodeo(float _totalScore, bool lastTime) {
    const float score = std::max(_totalScore, 0.0f);
    SetText(_totalPointsLabelRodeo, Number(score));
    _targetProgressBarValue = _rodeoMaxPoints > 0 ? score / _rodeoMaxPoints : 0;
    // Passing ShowRodeoStars lets the shared AwardStars light this screen's violet coins and not
    // the gold ones of the ordinary summary.
    AwardStars(score, lastTime, RodeoThresholds(RulesOf(*this)), &UIManager::ShowRodeoStars);
}

// Runs the whole count as one coroutine. Skipping does not cancel it: the speed drops to 0, the
// waits are passed over, and the remaining steps still award stars, rewards and the leaderboard
// post.
Coroutine UIManager::UpdatingRodeoSummaryScreen() {
    _crashPenalty = kRodeoCrashPenalty;
    // Must be read before the final UpdateTotalPointsRodeo raises the stored progress; it tells a
    // first three-star result from a repeated one.
    _boxAlreadyClaimed = StoredProgress() == 3;
    updatingSummary = true;
    PlaceAt(skipRodeoButton, {600, -2000, 0});
    Show(skipRodeoButton, true);
    MoveTo(skipRodeoButton, {600, -365, 0}, 0.3f);
    // The continue button is active from the start but parked below the screen, and slides in only
    // when everything has been granted.
    PlaceAt(summaryContinueRodeoButton, {0, -1000, 0});
    Show(summaryContinueRodeoButton, true);

    SetText(summaryRodeoLettersEarned, std::to_string(LettersFound()));
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    const RodeoLevelManager* rodeo = Rodeo();
    // The complete result is worked out before any counting, so the waits below affect only what
    // is shown and when.
    RodeoRun run;
    run.timer = timer;
    run.timeForBestScore = rodeo ? rodeo->_timeForBestScore : 0;
    run.crashes = static_cast<int>(_totalCrashesCount);
    run.letters = LettersFound();
    run.delivered = _totalPalletsDelivered;
    run.leaderboardId = rodeo ? rodeo->_leadeboardID : 1;
    run.onlineFeatures = _isUsingOnlineFeatures;
    const RodeoResult result = RodeoScoring::Score(run, RulesOf(*this));

    if (TimerLabel) SetText(_finalTimeLabelRodeo, TimerLabel->text);
    _finalTimeBonus = result.timeBonus;
    Debug::Log("Timer: " + std::to_string(timer) + " , TimeforBestScore: " + std::to_string(run.timeForBestScore));
    // The counting sound runs only when there is a bonus to count; the matching stop is harmless
    // to call either way because both go through PlayCounting.
    PlayCounting(result.timeBonus > 0);
    co_await Count(_finalTimeBonusLabelRodeo, 50, result.timeBonus, "");
    PlayCounting(false);
    // This first total is provisional and only previews stars. The call with true, after the
    // penalty, is the one that raises and saves the level's progress.
    UpdateTotalPointsRodeo(result.timeBonus, false);
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    SetText(_totalCrashesCountLabelRodeo, Number(_totalCrashesCount));
    PlayCounting(run.crashes > 0);
    // The penalty is passed as a positive amount and the minus sign is added as a prefix, which
    // Count leaves out when the amount is zero.
    co_await Count(_totalCrashesPointsPenaltyLabelRodeo, 50, result.crashPoints, "-");
    PlayCounting(false);
    UpdateTotalPointsRodeo(result.total, true);
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    SetText(summaryExperienceGainedRodeo, N0(result.experience) + " XP");
    SetText(summaryCashEarnedRodeo, "$" + N0(result.cash));
    // Kept for the loot box: a cash draw adds its amount to this figure for display.
    _cashAfterSummary = result.cash;
    updatingSummary = false;
    if (_targetProgressBarValue <= 0 && _summaryFinalPointsProgressBarRodeo) _summaryFinalPointsProgressBarRodeo->SetValue(0);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.SetRewardsToBeAdded(result.experience, result.cash, static_cast<float>(result.letters));

    // A board number of zero or less means that this result is not to be posted.
    if (result.postToLeaderboard > 0) {
        profile.PostScoreOnLeaderboard(result.postToLeaderboard, static_cast<int>(result.postedScore));
    }
    if (result.reportsTopRating) profile.UnlockAchievement(RodeoScoring::kTopRatingAchievement);

    // By now the final total has updated the stored progress, so the box opens only when this run
    // brought the level to three stars for the first time.
    if (StoredProgress() == 3 && !_boxAlreadyClaimed) ShowBoxCollectPanel();
    MoveTo(skipRodeoButton, {600, -2000, 0}, 0.3f);
    MoveTo(summaryContinueRodeoButton, {0, -365, 0}, 0.3f);
    // The routine yields once more before it clears the running flag, so RunSummaryRoutine has
    // stored its handle by then even if no earlier wait took place.
    co_await NextFrame{};
    summaryRoutineRunning_ = false;
}

void UIManager::SkipRodeoSummary() {
    Play(_clickSound);
    _skippingSummary = true;
    // Count and the pauses between steps test this value each time, so setting it to 0 hurries a
    // count that is already under way.
    _summaryUpdateSpeedCurrent = 0;
    MoveTo(skipRodeoButton, {600, -2000, 0}, 0.3f);
}

// ================= the leaderboard page

void UIManager::ReadRodeoLeaderboard(int _id) {
    // Rodeo levels 1..5 have boards 2..6; anything else reads the lifetime pallets.
    const int board = _id >= 1 && _id <= 5 ? RodeoScoring::LeaderboardFor(_id) : 1;
    Show(_loadingLeaderboardScreen, true);
    // The reply may come after this object is gone, and the callback holds a bare this. The weak
    // pointer is tested first, so an expired owner or an invalid page ends the callback before any
    // member is touched.
    std::weak_ptr<bool> alive = alive_;
    Social::Get().LoadScores(AchievementBook::LeaderboardId(board), RodeoScoring::kRows,
                             [this, alive](const LeaderboardPage& page) {
                                 if (alive.expired() || !page.valid) return;
                                 DisplayRodeoLeaderboard(page);
                             });
}

// Blanks every row, then asks for the names and shows the page without waiting for them. Rows stay
// at a dash until FillLeaderboardRows runs, and places with no score keep the dash.
void UIManager::DisplayRodeoLeaderboard(const LeaderboardPage& data) {
    for (auto* labels : {&_leaderboardRanks, &_leaderboardNames, &_leaderboardScores}) {
        for (const Ref<UILabel>& label : *labels) {
            if (!label) continue;
            label->text = "-";
            label->color = kEmptyRowColor;
        }
    }
    std::vector<std::string> ids;
    for (const LeaderboardEntry& e : data.top) ids.push_back(e.userId);
    std::weak_ptr<bool> alive = alive_;
    // The page is captured by copy because the reference belongs to the caller and may be gone
    // when the names arrive.
    Social::Get().LoadUserNames(ids, [this, alive, data](const std::vector<std::string>& names) {
        if (!alive.expired()) FillLeaderboardRows(data, names);
    });
    Show(_loadingLeaderboardScreen, false);
    Show(_leaderboardScreen, true);
}

void UIManager::FillLeaderboardRows(const LeaderboardPage& data, const std::vector<std::string>& names) {
    // The profiles come back in the order of the scores; row r shows the
    // score of rank r + 1 with the name of profile r.
    std::vector<LeaderboardScore> scores;
    for (const LeaderboardEntry& e : data.top) {
        // Ranks start at 1 and the names at 0, so rank 3 reads names[2]. A rank of 0 is clamped to
        // the first name, and a rank past the end of the list falls back to the user name carried
        // by the entry.
        const size_t profile = static_cast<size_t>(std::max(e.rank - 1, 0));
        scores.push_back({e.rank, profile < names.size() ? names[profile] : e.userName, e.value});
    }
    const std::string player = Social::Get().PlayerName();
    // The player's own score is passed separately from the top entries, so Rows can place and mark
    // it.
    const LeaderboardScore own{data.player.rank, player, data.player.value};
    const std::vector<LeaderboardRow> rows = RodeoScoring::Rows(scores, own, player);
    for (size_t i = 0; i < rows.size(); ++i) {
        const LeaderboardRow& row = rows[i];
        if (row.rank == "-") continue;
        std::vector<Ref<UILabel>>* columns[] = {&_leaderboardRanks, &_leaderboardNames, &_leaderboardScores};
        const std::string texts[] = {row.rank, row.name, row.score};
        for (int c = 0; c < 3; ++c) {
            // The three label columns can differ in length or have gaps, so each cell is checked
            // on its own.
            if (i >= columns[c]->size() || !(*columns[c])[i]) continue;
            UILabel& label = *(*columns[c])[i];
            label.text = texts[c];
            // Only the player's row is recoloured; the others keep the colour given when the rows
            // were blanked.
            if (row.player) label.color = _leaderboardPlayerColor;
        }
    }
}

void UIManager::ShowIosRodeoLeaderboard() { Play(_clickSound); }
