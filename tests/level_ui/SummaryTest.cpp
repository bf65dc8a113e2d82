// The end of a level and its summary: the counting, stars and progress, the
// rewards and their pending amounts, skipping, the loot box, the adverts
// around the summary, and continuing to the menu.
#include "InterfaceFixture.h"
#include "level_ui/AdvertCardPresenter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/services/AdvertService.h"
#include "platform/ui/UISprite.h"

namespace {
// Plays short levels through to their end and checks what the summary shows, what it stores in the
// player profile, and where the player lands afterwards. Most tests load a level, let Finish play
// and report its end, then read labels, progress and pending rewards. AdBeforeSummary is the way
// in to the summary: it either opens it directly or puts an interstitial first. Pending rewards
// add up in the profile across runs, so tests with two counts compare differences. The loot box
// and the continue button take turns on screen, so a test that needs one has to set up the stored
// stars to suit.
class SummaryTest : public InterfaceFixture {
protected:
    // Plays to the end and runs the summary's counting through.
    void Finish(int delivered, const std::string& letters, int crashes, double seconds = 6) {
        // The start popup has to go before the run is played, and the end is reported only after
        // it. The default six seconds outlast the paced counting; a shorter time leaves the
        // summary still counting.
        CloseStartPopup();
        Play(delivered, letters, crashes);
        ui->AdBeforeSummary();
        Seconds(seconds);
    }
    // Subtracts field by field, to single out what one count granted from a total that already
    // holds earlier ones.
    static Pending Minus(Pending a, Pending b) { return {a.xp - b.xp, a.cash - b.cash, a.letters - b.letters}; }
    Vector3 ContinueButtonAt() { return ui->summaryContinueButton->transform()->localPosition(); }
};

TEST_F(SummaryTest, CountsTheRunAndGrantsItsRewards) {
    Load(5, 0);
    Finish(4, "FORK", 2);
    EXPECT_TRUE(Active("LevelSummary"));
    EXPECT_FALSE(ui->updatingSummary);
    // Four deliveries at 250 make 1000, four letters at 25 make 100 and two crashes at 50 take 100
    // away, so the total is 1000, exactly the third star's threshold. Reaching the threshold is
    // enough.
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Deliveries/Points"), "1000");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Letters/Points"), "100");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Crashes/Points"), "-100");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "1000");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Star3/Threshold"), "1000 " + Loc::Get("PtsLabel"));
    EXPECT_EQ(Profile().GetLevelProgress(5), 3);
    EXPECT_EQ(Text("LevelSummary/Movable/RewardsPage/Card/Experience/Value"), "25 XP");
    EXPECT_EQ(Text("LevelSummary/Movable/RewardsPage/Card/Cash/Value"), "$1,667");
    Pending p = PendingRewards();
    EXPECT_FLOAT_EQ(p.xp, 25);
    // Cash is the total times the level number over three: 1000 * 5 / 3 = 1666.67, which the card
    // rounds to $1,667 while the pending amount keeps its fraction.
    EXPECT_FLOAT_EQ(p.cash, 1000.0f * 5 / 3);
    EXPECT_FLOAT_EQ(p.letters, 4);
    EXPECT_EQ(Profile()._totalPalletsDelivered, 4);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // A first three-star result opens the loot box before the continue button.
    EXPECT_TRUE(Active("LootBoxLayer/BoxPanel"));
    // At -1000 the button is parked away from its resting place of -365 until the box has been
    // claimed.
    EXPECT_EQ(ContinueButtonAt().y, -1000);
}

TEST_F(SummaryTest, TheCountingTakesItsPacedStepsAndSkippingGrantsTheSame) {
    Load(5, 0);
    // One second is too short for the 180 or more frames of counting, so this catches the summary
    // midway.
    Finish(3, "FO", 1, 1.0);
    EXPECT_TRUE(ui->updatingSummary);  // 80 + 50 + 50 frames at the least
    Seconds(5);
    ASSERT_FALSE(ui->updatingSummary);
    const Pending counted = PendingRewards();

    Load(5, 0);
    CloseStartPopup();
    Play(3, "FO", 1);
    ui->AdBeforeSummary();
    // The skip has to land while the counting still runs, which the assertion below makes sure of.
    Frames(10);
    ASSERT_TRUE(ui->updatingSummary);
    Run("tap \"UI Root/LevelSummary/SkipButton\"");
    Frames(2);
    EXPECT_FALSE(ui->updatingSummary);
    // 3 * 250 + 2 * 25 - 50 = 750, the same sum the unskipped run counts up to.
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "750");
    // The second run's rewards were added to the first run's, so the first count is taken off
    // before comparing.
    const Pending skipped = Minus(PendingRewards(), counted);
    EXPECT_FLOAT_EQ(skipped.xp, counted.xp);
    EXPECT_FLOAT_EQ(skipped.cash, counted.cash);
    EXPECT_FLOAT_EQ(skipped.letters, counted.letters);
}

TEST_F(SummaryTest, StarsAndProgressOnlyRiseAndAnOwnedBoxStaysShut) {
    Profile().ChangeLevelProgress(5, 3);
    Load(5, 0);
    Finish(1, "", 3);
    // 250 - 3 * 50 = 100, far below the 1000 for a third star. The stored three stars must survive
    // this, the third coin stays gold, and as the result is not a first three-star one, no box
    // opens.
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "100");
    EXPECT_EQ(Profile().GetLevelProgress(5), 3);
    EXPECT_EQ(ui->_coin3->spriteName, ui->_goldCoinSprite);
    EXPECT_FALSE(Active("LootBoxLayer/BoxPanel"));
    EXPECT_EQ(ContinueButtonAt().y, -365);
    // A crash penalty below zero shows and pays as nothing.
    Load(6, 0);
    // Nothing delivered and two crashes give -100. Only the total is held at zero; the crash line
    // still shows the full penalty.
    Finish(0, "", 2);
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "0");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Crashes/Points"), "-100");
    EXPECT_EQ(Profile().GetLevelProgress(6), 0);
}

TEST_F(SummaryTest, ZeroCrashesShowZeroNotMinusZero) {
    Load(5, 0);
    Finish(2, "", 0);
    // Negating a floating-point zero gives minus zero, which would usually print as "-0".
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Crashes/Points"), "0");
    EXPECT_FALSE(Active("LevelSummary/Movable/ScorePage/ClearCrashes"));
}

TEST_F(SummaryTest, TheLootBoxDrawsAndItsClaimBringsTheContinueButton) {
    // A fixed seed makes the draw the same on every run.
    Random::InitState(3);
    Load(5, 0);
    Finish(4, "", 0);
    ASSERT_TRUE(Active("LootBoxLayer/BoxPanel"));
    Run("tap \"UI Root/LootBoxLayer/BoxButton/Button\"");
    Seconds(0.5);
    EXPECT_TRUE(Active("LootBoxLayer/RewardPanel"));
    int shown = 0;
    for (GameObject* group : {ui->_randomRewardForkliftsImages.get(), ui->_randomRewardPaintsImages.get(),
                              ui->_randomRewardDriversImages.get(), ui->_randomRewardDecalsImages.get(),
                              ui->_randomRewardCashImages.get()}) {
        // Looks at each child's own flag, not at whether its group is visible, so a picture left
        // on in a hidden group would be counted too.
        for (const auto& child : group->children()) shown += child->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);  // one picture: the reward
    const std::string caption = Text("LootBoxLayer/RewardButton/Button/Label");
    EXPECT_FALSE(caption.empty());
    Run("tap \"UI Root/LootBoxLayer/RewardButton/Button\"");
    Seconds(0.6);
    EXPECT_FALSE(Active("LootBoxLayer/BoxPanel"));
    EXPECT_EQ(ContinueButtonAt().y, -365);
}

TEST_F(SummaryTest, RandomDeliveryPaysFiveTimesAndAlwaysOpensTheBox) {
    // Three stars are already stored, which keeps the box shut on an ordinary level; here it must
    // open all the same.
    Profile().ChangeLevelProgress(179, 3);
    Profile().SetLevelId(179);
    Profile().ChangePlayerSettings(9, 0);
    TestLevels::Put("ui_random", FourPallets());
    ASSERT_TRUE(engine->LoadSceneNow("ui_random", LoadSceneMode::Single).ok());
    // Set before the first frame runs, so whatever starts up in that frame already sees random
    // mode.
    GameObject::Find("LevelManager")->GetComponent<LevelManager>()->_RandomMode = true;
    Frames(1);
    ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
    EXPECT_TRUE(Active("StartPopups/RandomPopup"));
    Run("tap \"UI Root/StartPopups/RandomPopup/Card/StartButton\"");
    Play(2, "FOR", 1);
    ui->AdBeforeSummary();
    Seconds(6);
    EXPECT_FALSE(Active("LevelSummary/Movable/ScorePage/Challenges"));
    EXPECT_TRUE(Active("LevelSummary/Movable/ScorePage/RandomRewards"));
    // The run scores 2 * 250 + 3 * 25 - 50 = 525, and 525 * 15 = 7875. The three letters collected
    // pay as six.
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/RandomRewards/Reward1/Value"), "$7,875");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/RandomRewards/Reward2/Value"), "6");
    Pending p = PendingRewards();
    EXPECT_FLOAT_EQ(p.xp, 65);
    EXPECT_FLOAT_EQ(p.cash, 7875);
    EXPECT_FLOAT_EQ(p.letters, 6);
    EXPECT_TRUE(Active("LootBoxLayer/BoxPanel"));
}

TEST_F(SummaryTest, ContinueShowsTheRewardsPageThenLoadsTheMenuAtTheWarehousePage) {
    // With three stars already stored no loot box opens, so the continue button is there to tap.
    Profile().ChangeLevelProgress(12, 3);
    Profile().RemoveJustCreatedSaveFlag();  // a player past the tutorial
    Load(12, 0);
    Finish(2, "", 0);
    Run("tap \"UI Root/LevelSummary/ContinueButton\"");
    Seconds(0.5);
    EXPECT_EQ(ui->summaryMovable->transform()->localPosition().x, -2500);
    Run("tap \"UI Root/LevelSummary/Movable/RewardsPage/Card/BackButton\"");
    Seconds(0.5);
    EXPECT_EQ(ui->summaryMovable->transform()->localPosition().x, 0);
    Run("tap \"UI Root/LevelSummary/ContinueButton\"");
    Seconds(0.5);
    // The first tap only slides to the rewards page; a second tap from there leaves. The
    // destination is stored at once, while the scene change needs the frames that follow.
    Run("tap \"UI Root/LevelSummary/ContinueButton\"");
    EXPECT_EQ(Profile()._goToLevelSelection, 2);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "mainMenu");
}

TEST_F(SummaryTest, WatchingTheAdvertClearsTheCrashesAndCountsAgain) {
    Config::Override("adverts.mode", "fill");
    Load(1, 0);  // the first run of level 1 has no interstitial
    Finish(4, "", 3);
    // 1000 - 3 * 50 = 850, which passes only the first threshold.
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "850");
    EXPECT_EQ(Profile().GetLevelProgress(1), 1);  // 850 of 800 / 900 / 1000
    const Pending first = PendingRewards();
    ASSERT_TRUE(Active("LevelSummary/Movable/ScorePage/ClearCrashes"));
    EXPECT_TRUE(ui->_RewardAdAlreadyRequested);
    EXPECT_TRUE(Active("LevelSummary/Movable/ScorePage/ClearCrashes/Available"));
    Run("tap \"UI Root/LevelSummary/Movable/ScorePage/ClearCrashes\"");
    EXPECT_TRUE(Active("AdCard/Card"));
    // Waits out the advert before closing it, so that it counts as watched.
    Seconds(5.1);
    Run("tap \"UI Root/AdCard/Card/Box/Close\"");
    Seconds(0.6);
    // The crashes are already cleared when the recount begins; the six seconds below let it run to
    // its end.
    EXPECT_EQ(ui->_totalCrashesCount, 0);
    EXPECT_TRUE(ui->_RewardAdAlreadyShown);
    Seconds(6);
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Crashes/Points"), "0");
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Total/Points"), "1000");
    EXPECT_FALSE(Active("LevelSummary/Movable/ScorePage/ClearCrashes"));
    // The recount pays its whole result, not just the improvement: 850 / 3 stays pending and 1000
    // / 3 comes on top.
    const Pending second = Minus(PendingRewards(), first);
    EXPECT_FLOAT_EQ(first.cash, 850.0f / 3);
    EXPECT_FLOAT_EQ(second.cash, 1000.0f / 3);  // added to the first
    EXPECT_FLOAT_EQ(second.xp, 20);
    EXPECT_EQ(Profile().GetLevelProgress(1), 3);  // the stars rose with the recount
    EXPECT_TRUE(Active("LootBoxLayer/BoxPanel"));
}

TEST_F(SummaryTest, AnAdvertClosedEarlyClearsNothing) {
    Config::Override("adverts.mode", "fill");
    Load(1, 0);
    Finish(2, "", 1);
    Run("tap \"UI Root/LevelSummary/Movable/ScorePage/ClearCrashes\"");
    Seconds(1);
    // Closed one second in, by calling the presenter directly. The crash must stay, and no recount
    // may wipe it.
    ui->GetComponentInChildren<AdvertCardPresenter>()->CloseCard();
    Seconds(2);
    EXPECT_EQ(ui->_totalCrashesCount, 1);
}

TEST_F(SummaryTest, TheInterstitialComesBetweenTheEndAndTheSummary) {
    Config::Override("adverts.mode", "fill");
    Load(5, 0);
    CloseStartPopup();
    Seconds(1);  // the interstitial has loaded
    Play(2, "", 0);
    ui->AdBeforeSummary();
    EXPECT_TRUE(Active("AdCard/Card"));
    EXPECT_FALSE(Active("LevelSummary"));
    Seconds(5.1);
    Run("tap \"UI Root/AdCard/Card/Box/Close\"");
    Frames(1);
    EXPECT_TRUE(ui->_summaryDisplayed);
    EXPECT_TRUE(Active("LevelSummary"));
    // After such a summary a restart needs no confirmation.
    ui->AreYouSureRestart();
    EXPECT_FALSE(Active("Confirmations/AreYouSureRestart"));
}

TEST_F(SummaryTest, AnInterstitialThatNeverClosesTimesOut) {
    Config::Override("adverts.mode", "noclose");
    Load(5, 0);
    CloseStartPopup();
    Seconds(1);
    Play(2, "", 0);
    ui->AdBeforeSummary();
    EXPECT_TRUE(Active("AdCard/Card"));
    // Together the two waits place the timeout between 7.5 and 8.5 seconds after the end is
    // reported.
    Seconds(7.5);
    EXPECT_FALSE(Active("LevelSummary"));
    Seconds(1);
    EXPECT_TRUE(Active("LevelSummary"));
    EXPECT_TRUE(ui->_summaryDisplayed);
    EXPECT_TRUE(Logged("The interstitial did not close in time; the summary opens without it"));
}

TEST_F(SummaryTest, ALevelEndsOnceHoweverOftenItsEndIsReported) {
    Load(5, 0);
    Finish(4, "", 0);
    const Pending once = PendingRewards();
    // Finish has already reported the end once. The six seconds give a second count time to
    // finish, so a double payment would show up in the cash.
    ui->AdBeforeSummary();
    Seconds(6);
    EXPECT_FLOAT_EQ(PendingRewards().cash, once.cash);
}
}  // namespace

namespace {
// Leaving a sandbox, random or daily delivery goes back to the second page
// of the game modes, whatever level id the menu started it with.
TEST_F(SummaryTest, LeavingAFreePlayOrDrawnLevelOpensTheGameModesPage) {
    Profile().RemoveJustCreatedSaveFlag();  // a player past the tutorial
    // Ids 1 and 179 also belong to numbered levels, so the page has to be chosen by the kind of
    // level rather than its id.
    const std::pair<const char*, int> levels[] = {{"Sandbox", 1}, {"Random_1", 179}, {"Daily_1", 1}};
    for (auto [scene, id] : levels) {
        SCOPED_TRACE(scene);
        Profile().SetLevelId(id);
        Status loaded = engine->LoadSceneNow(scene, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        // Each load replaces the scene, so the interface is looked up again; the pointer from the
        // previous round belongs to a scene that is gone.
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        ui->ContinueToLevelSelection();
        EXPECT_EQ(Profile()._goToLevelSelection, 200);
        Frames(2);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "mainMenu");
    }
}
}  // namespace
