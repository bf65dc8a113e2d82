// The in-level interface: counting deliveries and crashes during play, the
// end of a level, and the summary that counts the score up step by step,
// lights the stars and hands out the rewards.
#include <cmath>

#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "forklift/CustomizationComponent.h"
#include "level/CrashPenaltyObject.h"
#include "level/LevelManager.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AdvertService.h"
#include "platform/text/Culture.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "rodeo/RodeoLevelManager.h"

using namespace InterfaceBits;


// Play is counted, ended and turned into rewards here. During a level, signals raise the delivery
// and crash counters; the end goes through AdBeforeSummary, which may put an advert first, to
// ShowLevelSummaryScreen, which picks the training, rodeo, tutorial or career summary. The career
// summary runs as a coroutine that shows points from LevelScoring step by step, raises the stored
// stars on the final total, then grants rewards and achievements. Progress must be read before
// that final total to recognise a first three-star result. Several helpers, among them AwardStars,
// Count and RunSummaryRoutine, also serve the rodeo summary.
void UIManager::ReflectSummary(TypeBuilder<UIManager>& t) {
    FIELD(_totalPalletsToDeliver), FIELD(_totalPalletsDelivered), FIELD(_totalCrashesCount), FIELD(_deliveryScore);
    FIELD(_letterScore), FIELD(_allLettersBonusScore), FIELD(_crashPenalty), FIELD(palletDeliveryXP), FIELD(letterXp);
    FIELD(allLettersXp), FIELD(_scoreForFirstRating), FIELD(_scoreForSecondRating), FIELD(_scoreForThirdRating);
    FIELD(_targetProgressBarValue), FIELD(_summaryUpdateSpeedBase), FIELD(_summaryUpdateSpeedCurrent);
    FIELD(updatingSummary), FIELD(_skippingSummary), FIELD(_boxAlreadyClaimed), FIELD(_cashAfterSummary);
    FIELD(_clownCounting), FIELD(_clownDone), FIELD(_ClownCurrentCount), FIELD(_timerForClownCurrent);
    FIELD(_timerForClownBase), FIELD(_levelSummaryScreen), FIELD(summaryMovable), FIELD(_levelSummaryScreenTutorial);
    FIELD(_levelSummaryScreenTraining), FIELD(_levelSummaryScreenTrainingCompleted);
    FIELD(_levelSummaryScreenTrainingFailed), FIELD(_levelSummaryScreenRodeo), FIELD(_levelSummaryTaskLabel);
    FIELD(summaryExperienceGainedTraining), FIELD(_coin1), FIELD(_coin2), FIELD(_coin3), FIELD(_lootBox);
    FIELD(_greyCoinSprite), FIELD(_goldCoinSprite), FIELD(_greyTreeSprite), FIELD(_goldTreeSprite);
    FIELD(_greyLootBoxSprite), FIELD(_goldLootBoxSprite), FIELD(_summaryFinalPointsProgressBar);
    FIELD(_summaryFinalPointsProgressBarRodeo), FIELD(_deliveryLabel), FIELD(_deliveryTotalPointsLabel);
    FIELD(_totalLettersCountLabel), FIELD(_totalLettersScoreLabel), FIELD(_totalCrashesCountLabel);
    FIELD(_totalCrashesPointsPenaltyLabel), FIELD(_totalPointsLabel), FIELD(summaryExperienceGained);
    FIELD(summaryCashEarned), FIELD(summaryLettersEarned), FIELD(summaryExperienceGainedRandom);
    FIELD(summaryCashEarnedRandom), FIELD(summaryLettersEarnedRandom), FIELD(summaryChallengesScreen);
    FIELD(summaryRewardsScreen), FIELD(skipButton), FIELD(summaryContinueButton), FIELD(_driverOnSummary);
    FIELD(_ClearCrashesOnSummaryButton), FIELD(_crashPenaltyObject), FIELD(CollisitonFXObject);
    FIELD(_tickAfterPalletDelivery), FIELD(_ShowSummarySound), FIELD(_StarEarnedSound), FIELD(_weakScoreSound);
    FIELD(_goodScoreSound), FIELD(_collisionSound);
    AREA_FIELD(adverts_, _adShowed), AREA_FIELD(adverts_, _adClosed);
    AREA_FIELD(adverts_, _RewardAdAlreadyRequested), AREA_FIELD(adverts_, _RewardAdAlreadyShown);
    AREA_FIELD(adverts_, _interstitialShowing), AREA_FIELD(adverts_, interstitialTimeout);
    AREA_FIELD(adverts_, DisplayAdQuestionScreen);

    OP(RegisterPalletDelivery), OP(UnregisterPalletDelivery), OP(RegisterCheckpointCollection);
    OP(UpdatePalletsDeliveryStatusUI), OP(FinishBowlingMode), OP(FinishBowlingMode2), OP(TimePenaltyOnCollision);
    OP(ShowTickAfterPalletDelivered), OP(ClownStartCount), OP(AdBeforeSummary), OP(ShowLevelSummaryScreen);
    OP(UpdateSummaryBeforeShowing), OP(UpdateTotalPoints), OP(SkipSummary), OP(ContinueButtonOnSummary);
    OP(GoBackOnSummary), OP(FailRodeoMode);
    OP(RequestInterstitial), OP(LoadAdInterstitialWithReward), OP(ClearCrashesOnSummary);
    OP(ClearCrashesOnSummaryInvoke), OP(ClearCrashesAfterTimeout), OP(ShowDisplayAdQuestion);
    OP(HideDisplayAdQuestion), OP(DisplayAdQuestionYes), OP(DisplayAdQuestionNo);
}

// Copies the tunable values into one structure, so LevelScoring can work without knowing the
// interface. It is built anew on each call and so follows later changes to the fields.
ScoreRules UIManager::Rules() const {
    ScoreRules r;
    r.deliveryScore = _deliveryScore;
    r.letterScore = _letterScore;
    r.allLettersBonusScore = _allLettersBonusScore;
    r.crashPenalty = _crashPenalty;
    r.palletDeliveryXP = palletDeliveryXP;
    r.letterXp = letterXp;
    r.allLettersXp = allLettersXp;
    return r;
}

// The thresholds depend on the number of pallets to deliver, so _totalPalletsToDeliver must be up
// to date; UpdatePalletsDeliveryStatusUI sets it. Player setting 9 is the same value that the run
// records as its difficulty.
StarThresholds UIManager::Thresholds() const {
    return LevelScoring::Thresholds(PlayerDataManager::Instance()->GetPlayerSettings(9), _totalPalletsToDeliver, Rules());
}

// ================= counting during play

void UIManager::RegisterPalletDelivery() {
    _totalPalletsDelivered += 1;
    UpdatePalletsDeliveryStatusUI(false);
    Debug::Log("Adding palet delivered");
}

void UIManager::UnregisterPalletDelivery() {
    _totalPalletsDelivered -= 1;
    UpdatePalletsDeliveryStatusUI(true);
    Debug::Log("Removing palet delivered");
}

void UIManager::RegisterCheckpointCollection() {
    // Checkpoints share the pallet counter, which is why a training level takes its target from
    // the number of checkpoints.
    _totalPalletsDelivered += 1;
    UpdatePalletsDeliveryStatusUI(false);
}

// Refreshes the target, the "2/5" style label and its flash: red when a delivery was withdrawn,
// green otherwise. The target is recounted from the scene each time, with the rodeo's value taking
// precedence over the level's; if neither supplies one, the old target stays.
void UIManager::UpdatePalletsDeliveryStatusUI(bool _negative) {
    if (_lm) {
        if (_lm->_thisIsTraining) {
            _totalPalletsToDeliver = static_cast<float>(_lm->_Checkpoints.size());
        } else if (_lm->_palletsContainer) {
            _totalPalletsToDeliver = static_cast<float>(_lm->_palletsContainer->transform()->childCount());
        }
    }
    RodeoLevelManager* rodeo = Rodeo();
    if (rodeo) {
        // The mini-games count their one ball or six pins in the pallet counter.
        if (rodeo->_isBasketball) {
            _totalPalletsToDeliver = 1;
        } else if (rodeo->_isBowling) {
            _totalPalletsToDeliver = 6;
        } else if (rodeo->_palletsContainer) {
            _totalPalletsToDeliver = static_cast<float>(rodeo->_palletsContainer->transform()->childCount());
        }
    }
    SetText(_palletsDeliveryStatusLabel, Number(_totalPalletsDelivered) + "/" + Number(_totalPalletsToDeliver));
    FlashLabel(_palletsDeliveryStatusLabel, _negative ? _blinkRedIconColor : _blinkGreenIconColor);
    OpenBoxesCount();
    // The sixth pin ends the bowling run by itself. The _ended test keeps a later refresh from
    // starting the ending again.
    if (rodeo && rodeo->_isBowling && _totalPalletsDelivered >= 6 && !_ended) FinishBowlingMode();
}

void UIManager::FinishBowlingMode() {
    if (_ended) return;
    // Set at once, although the summary follows about three seconds later (two here, one more in
    // FinishBowlingMode2), so touching a person in that time cannot fail a run already won.
    _ended = true;
    Invoke("FinishBowlingMode2", 2.0f);
}

void UIManager::FinishBowlingMode2() {
    DeactivateBeforeSummary();
    Invoke("AdBeforeSummary", 1.0f);
}

// Handles everything the forklift hits. Nutcrackers on special levels and safety posters complete
// a challenge and are not crashes; anything else adds a crash. The seconds argument is unnamed and
// plays no part.
void UIManager::TimePenaltyOnCollision(Ref<GameObject> anchor, float) {
    Play(_collisionSound);
    // The special-level condition matters: on an ordinary level an object named "Nutcracker" falls
    // through and counts as a crash.
    const bool nutcracker = anchor && anchor->name() == "Nutcracker" && _thisLevelIsSpecial;
    const bool poster = anchor && anchor->name() == "SafetyPoster";
    if (nutcracker || poster) {
        if (nutcracker) {
            CompleteNutcrackersChallenge();
        } else {
            CompletePostersChallenge();
        }
        if (CollisitonFXObject) {
            // A separate copy of the effect is made and removed after two seconds, while a real
            // crash moves and replays the one shared object.
            GameObject* fx = Instantiate(*CollisitonFXObject, anchor->transform()->position(), Quaternion::identity());
            fx->SetActive(true);
            Destroy(fx, 2.0f);
        }
        // Leaving here keeps finds out of the crash counter, the crash achievements and the
        // clown's count.
        return;
    }
    if (_crashPenaltyObject) {
        GameObject& marker = *_crashPenaltyObject->gameObject();
        marker.SetActive(true);
        // One marker object serves all crashes and is anchored anew to whatever was hit last.
        UIAnchor::Set(marker, anchor.get(), -200, -200, 200, 200);
        _crashPenaltyObject->Activate();
    }
    _totalCrashesCount += 1;
    SetText(_CrashesUICountLabel, Number(_totalCrashesCount));
    FlashLabel(_CrashesUICountLabel, _blinkRedIconColor);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // Each crash adds one step to all three achievements.
    for (int achievement : {1, 2, 3}) profile.AchievementIncrement(achievement, 1);
    if (profile.GetCurrentDriver() == 8 && !_clownDone) {
        // The first crash starts the timer and is then counted itself, so the count goes up by one
        // on that crash too. Once _clownDone is set, no more are counted.
        if (!_clownCounting) ClownStartCount();
        _ClownCurrentCount += 1;
    }
    if (CollisitonFXObject && anchor) {
        CollisitonFXObject->SetActive(true);
        CollisitonFXObject->transform()->SetPosition(anchor->transform()->position());
        if (Animator* burst = CollisitonFXObject->GetComponent<Animator>()) burst->Play("Burst");
    }
}

void UIManager::ClownStartCount() {
    _clownCounting = true;
    // Refills the timer from its base value; _ClownCurrentCount is left as it is.
    _timerForClownCurrent = _timerForClownBase;
    Debug::Log("Clown started counting");
}

void UIManager::ShowTickAfterPalletDelivered(Ref<GameObject> anchor) {
    if (!_tickAfterPalletDelivery || !anchor) return;
    // The tick is copied from a template under this object, so several deliveries close together
    // can each show their own.
    GameObject* tick = Instantiate(*_tickAfterPalletDelivery, transform());
    tick->SetActive(true);
    UIAnchor::Set(*tick, anchor.get(), -200, -100, 200, 300);
    // The tick is a moment's confirmation, not a lasting mark.
    Destroy(tick, 2.5f);
}

// ================= the end of a level

void UIManager::AdBeforeSummary() {
    // However many colliders cross the end, a level ends once.
    if (_levelFinished && !_isAtStart) return;
    DeactivateBeforeSummary();
    Show(_rodeoFailMessage, false);
    // Set before any summary or advert appears, so further end signals return at the test above.
    _levelFinished = true;
    _isAtStart = false;
    const int id = LevelId();
    // Levels 1 and 2 show no advert until they have at least one stored star.
    const bool firstEasyLevel = (id == 1 || id == 2) && StoredProgress() < 1;
    // The order of the tests matters, because ShowInterstitial is tried only when the first two
    // are false. Level 2 without a star goes straight to the summary; with one star the advert is
    // tried, and the summary opens here only if none could be shown.
    if (id < 1 || firstEasyLevel || !adverts_.ShowInterstitial()) ShowLevelSummaryScreen();
}

// Chooses exactly one kind of summary. The training test comes first, then rodeo, then tutorial,
// and everything else is treated as a career level.
void UIManager::ShowLevelSummaryScreen() {
    Show(_mirrorObject, false);
    // The offer to clear crashes appears only when there is at least one to clear.
    Show(_ClearCrashesOnSummaryButton, _totalCrashesCount >= 1);
    Play(_ShowSummarySound);
    Application::SetTargetFrameRate(30);
    Show(_levelSummaryScreenTrainingCompleted, false);
    Show(_levelSummaryScreenTrainingFailed, false);
    if (IsTrainingScene()) {
        ShowTrainingSummary();
    } else if (IsRodeoScene()) {
        if (_rodeoFailed) {
            Show(_levelSummaryScreenRodeoFailed, true);
        } else {
            ShowRodeoSummary();
        }
    } else if (IsTutorialLevel()) {
        ShowTutorialSummary();
    } else {
        ShowCareerSummary();
    }
}

void UIManager::ShowTutorialSummary() {
    if (_levelSummaryScreenTutorial) {
        const auto& children = _levelSummaryScreenTutorial->children();
        // The sliding card is the screen's first child. It is placed above the view before the
        // screen is activated, so it enters from the top.
        GameObject* card = children.empty() ? nullptr : children.front().get();
        PlaceAt(card, {0, 1000, 0});
        _levelSummaryScreenTutorial->SetActive(true);
        MoveTo(card, {0, 0, 0}, 0.3f);
    }
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // The tutorial has no score; reaching its end is enough to set level 0 to progress 1.
    profile.ChangeLevelProgress(0, 1);
    (void)profile.SaveUserData();
}

// Training is passed or failed on one task and has no star count. The first matching flag on the
// level manager decides the task, and a level with none of them shows no summary.
void UIManager::ShowTrainingSummary() {
    if (!_lm) return;
    const LevelManager& lm = *_lm;
    std::string task;
    bool passed = true;
    if (lm._thisIsTraining) {
        task = Text("FollowTheCheckpointsLabel");
    } else if (lm._thisIsPalletsTraining) {
        task = Text("DeliverThePalletsLabel");
    } else if (lm._thisIsChallengesTrainingFork) {
        task = Text("ChallengeName1LongLabel");
    } else if (lm._thisIsChallengesTrainingTime) {
        task = Text("ChallengeName2LongLabel") + " " + ConvertFloatToTime(lm._finishInTimeEasyChallenge);
        // The limit is strict: with 60 seconds allowed, 59.9 passes and exactly 60 fails.
        passed = timer < lm._finishInTimeEasyChallenge;
    } else if (lm._thisIsChallengesTrainingCrashes) {
        task = Text("ChallengeName3LongLabel");
        passed = _totalCrashesCount == 0;
    } else {
        return;
    }
    Show(_levelSummaryScreenTraining, true);
    SetText(_levelSummaryTaskLabel, task);
    float xp = 0;
    if (passed) {
        if (_levelSummaryTaskLabel) {
            // The completed task is drawn struck through, using the label's own text markup.
            _levelSummaryTaskLabel->text = "[s]" + task + "[/s]";
            _levelSummaryTaskLabel->color = _challengesCompleted;
        }
        Show(_levelSummaryScreenTrainingCompleted, true);
        PlayerDataManager& profile = *PlayerDataManager::Instance();
        // A pass sets this level's progress to 2 and the next level's to 1 before saving; a
        // failure changes neither.
        profile.ChangeLevelProgress(LevelId(), 2);
        profile.ChangeLevelProgress(LevelId() + 1, 1);
        (void)profile.SaveUserData();
        xp = lm._experienceForFinishing;
    } else {
        Show(_levelSummaryScreenTrainingFailed, true);
    }
    SetText(summaryExperienceGainedTraining, N0(xp) + " XP");
    // A failed training hands over zeros, so the pending rewards are set in either case.
    PlayerDataManager::Instance()->SetRewardsToBeAdded(xp, 0, 0);
}

void UIManager::ShowSummaryDriver() {
    if (!_driverOnSummary) return;
    _driverOnSummary->SetActive(true);
    if (auto* look = _driverOnSummary->GetComponentInChildren<CustomizationComponent>(true)) {
        look->SwitchDriver(PlayerDataManager::Instance()->GetCurrentDriver());
    }
}

void UIManager::ShowCareerSummary() {
    ShowSummaryDriver();
    UpdateSummaryBeforeShowing();
    Show(_levelSummaryScreen, true);
    MoveTo(summaryMovable, {0, 67, 0}, 0.3f);
    // Random mode has no challenges to update; its rewards page takes their place in
    // UpdateSummaryBeforeShowing.
    if (!RandomMode()) UpdateChallenges();
    RunSummaryRoutine(UpdatingSummaryScreen());
}

// Only one summary routine may run at a time, because both kinds write the same speed, bar and box
// fields. One still running is stopped first. Both routines clear the flag as their last step,
// after waiting a frame, so the handle stored here is never assigned after the flag is cleared.
void UIManager::RunSummaryRoutine(Coroutine routine) {
    if (summaryRoutineRunning_) StopCoroutine(summaryRoutine_);
    summaryRoutineRunning_ = true;
    summaryRoutine_ = StartCoroutine(std::move(routine));
}

// ================= before counting

void UIManager::ShowStars(int stars) {
    UISprite* coins[] = {_coin1.get(), _coin2.get(), _coin3.get()};
    for (int i = 0; i < 3; ++i) {
        if (coins[i]) coins[i]->spriteName = i < stars ? _goldCoinSprite : _greyCoinSprite;
    }
    if (_lootBox) _lootBox->spriteName = stars >= 3 ? _goldLootBoxSprite : _greyLootBoxSprite;
}

// Puts the screen into its starting state before it is shown: parked above the view, with stored
// stars lit, texts blank and the bar at zero. The speed is restored too, since SkipSummary leaves
// it at 0.
void UIManager::UpdateSummaryBeforeShowing() {
    _skippingSummary = false;
    _summaryUpdateSpeedCurrent = _summaryUpdateSpeedBase;
    PlaceAt(summaryMovable, {0, 1000, 0});
    ShowStars(StoredProgress());
    const StarThresholds t = Thresholds();
    // The thresholds are also copied to the registered fields; the star logic in this code asks
    // Thresholds() again and does not read the copies.
    _scoreForFirstRating = t.first;
    _scoreForSecondRating = t.second;
    _scoreForThirdRating = t.third;
    UISprite* coins[] = {_coin1.get(), _coin2.get(), _coin3.get()};
    for (int i = 0; i < 3; ++i) {
        if (!coins[i]) continue;
        SetText(coins[i]->GetComponentInChildren<UILabel>(true), Number(t[i]) + " " + Text("PtsLabel"));
    }
    for (UILabel* label : {_deliveryLabel.get(), _deliveryTotalPointsLabel.get(), _totalLettersCountLabel.get(),
                           _totalLettersScoreLabel.get(), _totalCrashesCountLabel.get(),
                           _totalCrashesPointsPenaltyLabel.get(), _totalPointsLabel.get(),
                           summaryExperienceGained.get(), summaryCashEarned.get(), summaryLettersEarned.get(),
                           summaryExperienceGainedRandom.get(), summaryCashEarnedRandom.get(),
                           summaryLettersEarnedRandom.get()}) {
        SetText(label, "");
    }
    if (_summaryFinalPointsProgressBar) _summaryFinalPointsProgressBar->SetValue(0);
    if (RandomMode()) {
        Show(summaryChallengesScreen, false);
        Show(summaryRewardsScreen, true);
    }
}

// ================= the score

void UIManager::UpdateTotalPoints(float _totalScore, bool lastTime) {
    // Crash penalties can push the total below zero, so the label, the bar and the stars all work
    // from a score clamped to 0.
    const float score = std::max(_totalScore, 0.0f);
    SetText(_totalPointsLabel, Number(score));
    _targetProgressBarValue = LevelScoring::BarTarget(score, _totalPalletsToDeliver, Rules());
    // The member pointer selects which coins AwardStars lights; the rodeo summary passes its own
    // function.
    AwardStars(score, lastTime, Thresholds(), &UIManager::ShowStars);
}

// Lights the stars a score reaches beyond the stored ones; the last time
// the profile is raised one star at a time and the driver reacts.
void UIManager::AwardStars(float score, bool lastTime, const StarThresholds& t, void (UIManager::*showStars)(int)) {
    // Read once before the loop, since the loop raises the stored value on the last call.
    const int stored = StoredProgress();
    (this->*showStars)(stored);
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    const int reached = LevelScoring::StarsReached(score, t);
    // A lower score never dims stars earned earlier; the display changes only when the new result
    // is better.
    if (reached > stored) (this->*showStars)(reached);
    // The loop starts from the first star, not from the stored ones. With two reached, a
    // provisional call plays the star sound twice, while the last call sets progress 1 and then 2.
    for (int star = 0; star < reached; ++star) {
        if (lastTime) {
            profile.ChangeLevelProgress(LevelId(), star + 1);
        } else {
            Play(_StarEarnedSound);
        }
    }
    if (!lastTime) return;
    PlayScoreReaction(score, t);
    (void)profile.SaveUserData();
}

void UIManager::PlayScoreReaction(float score, const StarThresholds& t) {
    // With thresholds of 100, 200 and 300, a score of 199 is bad, 200 to 299 is average and 300 is
    // good. The average has no sound of its own. The trigger names, spelling included, must match
    // those in the driver's animator.
    const char* trigger = score < t.second ? "BadScore" : (score < t.third ? "AvarageScore" : "GoodScore");
    if (score < t.second) Play(_weakScoreSound);
    if (score >= t.third) Play(_goodScoreSound);
    if (!_driverOnSummary) return;
    if (Animator* animator = _driverOnSummary->GetComponentInChildren<Animator>(true)) animator->SetTrigger(trigger);
}

// ================= the counting routine

void UIManager::PlayCounting(bool on) {
    if (!_countingSoundSource) return;
    if (on) {
        _countingSoundSource->Play();
    } else {
        _countingSoundSource->Stop();
    }
}

// Counts a label up to `full` in `steps` paced steps; nothing to count shows "0".
Coroutine UIManager::Count(UILabel* label, int steps, float full, const char* prefix) {
    // The label is held in a Ref and tested at every step, because it may go away while the
    // routine is waiting.
    Ref<UILabel> shown = label;
    for (int i = 1; i <= steps; ++i) {
        // The speed is read again on each step, so a skip in mid-count drops the remaining waits;
        // the loop still runs to its end and leaves the full amount on the label.
        if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.01f);
        if (!shown) continue;
        // Each step shows its share of the whole: 400 points in 80 steps read 100 at step 20 and
        // 400 at step 80. The step is converted to float first, so the division does not round
        // down to whole numbers.
        shown->text = full == 0 ? std::string("0") : prefix + LevelScoring::Points(full * static_cast<float>(i) / steps);
    }
}

// Counts deliveries, letters and crashes in turn, updating the total after each, then grants
// everything. A skip only removes the waits, so the awards and the save still happen.
Coroutine UIManager::UpdatingSummaryScreen() {
    // Must be taken before the final total raises the progress; afterwards a first three-star
    // result could not be told from an old one.
    _boxAlreadyClaimed = StoredProgress() == 3;
    updatingSummary = true;
    PlaceAt(skipButton, {600, -2000, 0});
    Show(skipButton, true);
    MoveTo(skipButton, {600, -365, 0}, 0.3f);
    PlaceAt(summaryContinueButton, {0, -1000, 0});
    Show(summaryContinueButton, true);

    // The run is copied and its rewards are worked out before the first wait, so the figures shown
    // stay consistent even if a counter changes during the count.
    LevelRun run;
    run.delivered = _totalPalletsDelivered;
    run.letters = LettersFound();
    run.crashes = _totalCrashesCount;
    run.levelId = LevelId();
    run.difficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    run.special = _thisLevelIsSpecial;
    run.randomMode = RandomMode();
    const RunRewards rewards = LevelScoring::Rewards(run, Rules());
    SetText(summaryLettersEarned, std::to_string(run.letters));
    // Random mode shows the letters twice: as found, and doubled in the second label, so 3 letters
    // read 6 there.
    if (run.randomMode) SetText(summaryLettersEarnedRandom, std::to_string(run.letters * 2));

    SetText(_deliveryLabel, Number(run.delivered));
    PlayCounting(true);
    co_await Count(_deliveryTotalPointsLabel, 80, rewards.deliveryPoints, "");
    PlayCounting(false);
    UpdateTotalPoints(rewards.deliveryPoints, false);
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    SetText(_totalLettersCountLabel, std::to_string(run.letters));
    PlayCounting(rewards.letterPoints > 0);
    co_await Count(_totalLettersScoreLabel, 50, rewards.letterPoints, "");
    PlayCounting(false);
    // Subtotals are passed with false, so they light stars as a preview without storing them. With
    // 3000 for deliveries and 400 for letters, the label reads 3000 and then 3400 before the crash
    // penalty is applied.
    UpdateTotalPoints(rewards.deliveryPoints + rewards.letterPoints, false);
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    SetText(_totalCrashesCountLabel, Number(run.crashes));
    PlayCounting(run.crashes > 0);
    co_await Count(_totalCrashesPointsPenaltyLabel, 50, rewards.crashPoints, "-");
    PlayCounting(false);
    // The only call with true: it stores the stars, saves the profile and triggers the driver's
    // reaction. The steps below depend on the progress it writes.
    UpdateTotalPoints(rewards.total, true);
    if (_summaryUpdateSpeedCurrent > 0) co_await Pace(0.5f);

    GrantRewards(rewards);
    // Comes after the final total, so this level's new stars are included when the achievements
    // look through the profile.
    ReportAchievements(rewards.total);
    const bool firstThreeStars = StoredProgress() == 3 && !_boxAlreadyClaimed;
    // Random mode opens a box every time, other levels only on reaching three stars for the first
    // time. The continue button is not brought in here; HideBoxAndShowContinueButton does that
    // once the box is dealt with.
    if (firstThreeStars || run.randomMode) {
        ShowBoxCollectPanel();
        MoveTo(skipButton, {600, -2000, 0}, 0.3f);
    } else {
        MoveTo(skipButton, {600, -2000, 0}, 0.3f);
        MoveTo(summaryContinueButton, {0, -365, 0}, 0.3f);
    }
    co_await NextFrame{};
    summaryRoutineRunning_ = false;
}

void UIManager::GrantRewards(const RunRewards& r) {
    const bool random = RandomMode();
    SetText(summaryExperienceGained, N0(r.baseExperience) + " XP");
    if (random) {
        SetText(summaryExperienceGainedRandom, N0(r.experience));
        // In random mode the first label shows a fifth of the cash and the random label the whole:
        // 1000 reads as 200 and 1000. Only the whole amount goes to the profile.
        SetText(summaryCashEarned, "$" + N0(r.cash / 5));
        SetText(summaryCashEarnedRandom, "$" + N0(r.cash));
    } else {
        SetText(summaryCashEarned, "$" + N0(r.cash));
    }
    updatingSummary = false;
    // GrantCash adds a drawn cash reward to this figure, so it has to be set before the box opens.
    _cashAfterSummary = r.cash;
    if (_targetProgressBarValue <= 0) {
        // A level with _rlm set uses the rodeo bar, so the right one is emptied when the target is
        // zero.
        UIProgressBar* bar = _rlm ? _summaryFinalPointsProgressBarRodeo.get() : _summaryFinalPointsProgressBar.get();
        if (bar) bar->SetValue(0);
    }
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    // The rewards are handed over as pending amounts; the random cash draw uses the same call
    // later.
    profile.SetRewardsToBeAdded(r.experience, r.cash, static_cast<float>(r.letters));
    profile.PalletsDeliveredIcrement(static_cast<int>(_totalPalletsDelivered));
}

// Nothing is reported while online features are off. The level-based unlocks need no particular
// score, because reaching this summary is enough for them.
void UIManager::ReportAchievements(float total) {
    if (!_isUsingOnlineFeatures) return;
    PlayerDataManager& p = *PlayerDataManager::Instance();
    const int id = LevelId();
    if (id == 8) p.UnlockAchievement(13);
    if (id == 26) p.UnlockAchievement(0);
    if (id == 42) p.UnlockAchievement(5);
    bool allThreeStars = true, allChallenges = true;
    // Both totals cover levels 1 to 41. A single level short of three stars, or with a challenge
    // below its mark, turns its flag false for good.
    for (int level = 1; level <= 41; ++level) {
        allThreeStars = allThreeStars && p.GetLevelProgress(level) == 3;
        allChallenges = allChallenges && p.GetChallenge_1_Progress(level) == 2 && p.GetChallenge_2_Progress(level) >= 1 &&
                        p.GetChallenge_3_Progress(level) >= 1;
    }
    if (allThreeStars) p.UnlockAchievement(3);
    if (total >= Thresholds().third) p.UnlockAchievement(12);
    // The current level is held to a stricter mark than the sweep above: its second challenge must
    // stand at 2, where the sweep accepts 1 or more.
    const bool perfect = p.GetChallenge_1_Progress(id) == 2 && p.GetChallenge_2_Progress(id) == 2 &&
                         p.GetChallenge_3_Progress(id) >= 1;
    if (!perfect) return;
    p.UnlockAchievement(11);
    // Reached only when the current level is perfect too, so finishing every challenge is noticed
    // at the end of a perfect level.
    if (allChallenges) p.UnlockAchievement(9);
}

// ================= skipping and leaving

void UIManager::SkipSummary() {
    Play(_clickSound);
    _skippingSummary = true;
    // The routine is not stopped. With the speed at 0 its remaining waits fall away, and it still
    // reaches the awards.
    _summaryUpdateSpeedCurrent = 0;
    MoveTo(skipButton, {600, -2000, 0}, 0.3f);
}

void UIManager::ContinueButtonOnSummary() {
    Play(_clickSound);
    // Tutorial and training summaries have a single page, so they leave on the first press.
    if (IsTutorialLevel() || IsTrainingScene()) {
        ContinueToTrening();
        return;
    }
    if (IsRodeoScene()) {
        // A scored run shows its leaderboard page before leaving.
        const bool onScorePage = summaryRodeoMovable && summaryRodeoMovable->transform()->localPosition().x != kSecondPageX;
        // A failed run or one without online features has no leaderboard page to show and leaves
        // at once.
        if (!_rodeoFailed && onScorePage && _isUsingOnlineFeatures) {
            MoveTo(summaryRodeoMovable, {kSecondPageX, 67, 0}, 0.3f);
            return;
        }
        ContinueToRodeo();
        return;
    }
    // The panel's own position records which page is open, so the first press slides to the second
    // page and the next one leaves. The comparison is exact, so a press during the slide only
    // starts the slide again.
    if (summaryMovable && summaryMovable->transform()->localPosition().x != kSecondPageX) {
        MoveTo(summaryMovable, {kSecondPageX, 67, 0}, 0.3f);
        return;
    }
    ContinueToLevelSelection();
}

void UIManager::GoBackOnSummary() {
    Play(_clickSound);
    GameObject* movable = IsRodeoScene() ? summaryRodeoMovable.get() : summaryMovable.get();
    // Goes back only when the second page is fully in place; on the first page or during a slide
    // the button just clicks.
    if (movable && movable->transform()->localPosition().x == kSecondPageX) MoveTo(movable, {0, 67, 0}, 0.3f);
}

// ================= rodeo runs end here when a person is touched

void UIManager::FailRodeoMode(Ref<GameObject> _go) {
    // A run won by its last delivery stays won: the summary may take a moment
    // to come up, and a person walking into the parked forklift meanwhile
    // changes nothing.
    if (_ended || _levelFinished || SandboxMode()) return;
    // Set before the three-second delay, so a second touch in that time cannot fail the run again
    // or move the marker.
    _ended = true;
    DeactivateBeforeSummary();
    Play(_collisionSound);
    if (_crashPenaltyObject) {
        GameObject& marker = *_crashPenaltyObject->gameObject();
        marker.SetActive(true);
        // Without an object to point at, the marker is still shown but keeps its previous anchors.
        if (_go) UIAnchor::Set(marker, _go.get(), -200, -200, 200, 200);
        _crashPenaltyObject->Activate();
    }
    if (_rodeoFailMessage) {
        _rodeoFailMessage->SetActive(true);
        if (_go) UIAnchor::Set(*_rodeoFailMessage, _go.get(), -300, 150, 300, 350);
    }
    // ShowLevelSummaryScreen reads this after the delay and shows the failed screen, so no score
    // is counted. ContinueButtonOnSummary reads it to pass over the leaderboard page.
    _rodeoFailed = true;
    Show(CollisitonFXObject, false);
    // The delay leaves time to read the message, which AdBeforeSummary hides again before the
    // failed screen opens.
    Invoke("AdBeforeSummary", 3.0f);
}
