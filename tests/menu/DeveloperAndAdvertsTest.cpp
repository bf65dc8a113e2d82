// The hidden developer panel with its opening sequence and test actions,
// and the menu's rewarded adverts.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/mainMenuButton.h"
#include "platform/services/AdvertService.h"

namespace {
// Adds the opening steps to the menu fixture. The tests set the language themselves before
// entering the steps, because the same steps must lead to different results in different
// languages.
class DeveloperTest : public MenuTest {
protected:
    // The documented sequence: money popup, letters popup, close letters,
    // then the license popup.
    void EnterSequence(mainMenuManager& menu) {
        // These calls are toggles, so the popups have to be closed beforehand: toggling an open
        // one closes it, and closing the money popup is not a step.
        menu.ToggleMoneyHelpPopup();
        menu.ToggleLettersHelpPopup();
        menu.ToggleLettersHelpPopup();
        menu.ToggleLicenseHelpPopup();
    }
};

// Shortens the advert timings so that the waits in the tests can be worked out: an advert is ready
// 0.2 seconds after loading starts, and its card runs for one second.
class AdvertsTest : public MenuTest {
protected:
    // The overrides are in place before any test opens the menu, since the menu loads its advert
    // without being asked.
    void SetUp() override {
        MenuTest::SetUp();
        Config::Override("adverts.loadSeconds", 0.2);
        Config::Override("adverts.cardSeconds", 1.0);
    }
};
}  // namespace

TEST_F(DeveloperTest, TheSequenceOpensThePanelOnlyInTheDeveloperLanguageAndInTime) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Loc::SetLanguage(mainMenuManager::kDeveloperLanguage);
    EnterSequence(menu);
    EXPECT_TRUE(menu._secretComboThirdHit);
    // The sidebar press is the last step. It opens the panel when the sequence is complete, in
    // time and in the right language, and the ordinary sidebar otherwise.
    menu.ToggleSidebar();
    EXPECT_TRUE(Shown(menu._DevMenu));
    EXPECT_FALSE(Shown(menu._sideBar));
    EXPECT_FALSE(Shown(menu._licenseHelpPopup));
    EXPECT_FALSE(menu._secretComboFirstHit);
    menu.HideDevMenu();
    EXPECT_FALSE(Shown(menu._DevMenu));

    // Waiting more than a second after the license popup opens the sidebar instead.
    EnterSequence(menu);
    Seconds(1.1);
    menu.ToggleSidebar();
    EXPECT_FALSE(Shown(menu._DevMenu));
    EXPECT_TRUE(Shown(menu._sideBar));
    // A late attempt must clear all three flags too, or the next sidebar press could still find
    // the sequence finished.
    EXPECT_FALSE(menu._secretComboFirstHit || menu._secretComboSecondHit || menu._secretComboThirdHit);
    // Closes the sidebar again; left open, the next toggle would close it and the last expectation
    // would fail.
    menu.ToggleSidebar();

    // Another language opens the sidebar.
    Loc::SetLanguage("English");
    EnterSequence(menu);
    menu.ToggleSidebar();
    EXPECT_FALSE(Shown(menu._DevMenu));
    EXPECT_TRUE(Shown(menu._sideBar));
}

TEST_F(DeveloperTest, TheSequenceWindowSetByNameIsTheOneThePanelKeeps) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Loc::SetLanguage(mainMenuManager::kDeveloperLanguage);
    Run("set \"UI Root\" mainMenuManager devMenuTimer 3");
    EXPECT_EQ(Run("get \"UI Root\" mainMenuManager devMenuTimer"), 3);
    EXPECT_EQ(menu.devMenuTimer, 3);
    EnterSequence(menu);
    EXPECT_EQ(Run("get \"UI Root\" mainMenuManager _secretComboThirdHit"), true);
    Seconds(2);
    menu.ToggleSidebar();
    const Json panel = Run("get \"UI Root\" mainMenuManager _DevMenu");
    // An object field comes back as text that the next command can use to find the object. The
    // assertion stops the test before get<std::string>() would throw on another kind of value.
    ASSERT_TRUE(panel.is_string());
    EXPECT_TRUE(Run("active \"" + panel.get<std::string>() + "\"").get<bool>());
    EXPECT_TRUE(Shown(menu._DevMenu)) << "two seconds are inside a window of three";
}

TEST_F(DeveloperTest, AStepOutOfOrderClearsTheSequence) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Loc::SetLanguage(mainMenuManager::kDeveloperLanguage);
    menu.ToggleLettersHelpPopup();  // letters first: out of order
    EXPECT_FALSE(menu._secretComboFirstHit);
    // Closes the letters popup, so the money popup that follows is a fresh first step.
    menu.ToggleLettersHelpPopup();
    menu.ToggleMoneyHelpPopup();
    EXPECT_TRUE(menu._secretComboFirstHit);
    menu.ToggleMoneyHelpPopup();  // closing the money popup is not a step
    menu.ToggleMoneyHelpPopup();  // a second opening of the money popup is out of order
    EXPECT_FALSE(menu._secretComboFirstHit);
    // The license step after a cleared sequence must not revive it, so the sidebar press leaves
    // the panel shut.
    menu.ToggleLicenseHelpPopup();
    menu.ToggleSidebar();
    EXPECT_FALSE(Shown(menu._DevMenu));
}

// Runs the panel's actions on one profile and samples the ids around their limits. Level 5 has
// three stars beforehand because finishing the levels gives 2 to a career level such as 49, which
// would otherwise lower it.
TEST_F(DeveloperTest, TestActionsChangeTheProfileInMemory) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeLevelProgress(5, 3);
    mainMenuManager& menu = OpenMenu();
    menu.TestAddExperience100();
    // The amounts do not follow the method names: the first action leaves 20 experience and the
    // second adds 100 to it.
    EXPECT_EQ(p.GetCurrentExperience(), 20);
    menu.TestAddExperience500();
    EXPECT_EQ(p.GetCurrentExperience(), 120);
    menu.TestAddMoney10000();
    menu.TestAddLetters100();
    EXPECT_EQ(p.GetCurrentCash(), 10000);
    menu.ReseCashAndLetters();
    EXPECT_EQ(p.GetCurrentCash(), 0);
    EXPECT_EQ(p.GetCurrentLetters(), 0);
    menu.TestFinishLevels();
    EXPECT_EQ(p.GetLevelProgress(5), 3) << "never lowered";
    EXPECT_EQ(p.GetLevelProgress(49), 2);
    EXPECT_EQ(p.GetLevelProgress(117), 1);
    EXPECT_EQ(p.GetLevelProgress(171), 1);
    // Id 172 is the first rodeo level, just past the last id sampled as finished.
    EXPECT_EQ(p.GetLevelProgress(172), 0);
    menu.TestUnlockChallenges();
    EXPECT_EQ(p.GetChallenge_1_Progress(12), 2);
    EXPECT_EQ(p.GetChallenge_3_Progress(12), 1);
    EXPECT_EQ(p.GetChallenge_1_Progress(100), 0);
    menu.TestUnlockCustomization();
    EXPECT_EQ(p.GetItemUnlockData(249), 1);
    EXPECT_EQ(p.GetItemUnlockData(10), 2);
    // Nothing of it is saved by the actions themselves.
    Result<SaveData> saved = SaveFile(p.SavePath()).Load();
    // The file is read afresh from disk, so the zero below is the stored value and not the one in
    // memory.
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->e_s_d, 0);
    menu.ToggleAlpha();
    EXPECT_TRUE(menu._isAlpha);
    EXPECT_TRUE(menu._alphaIndicator->activeSelf());
}

// Follows one advert along the clock: ready after 0.2 seconds, card finished one second after the
// press, cash half a second later. The checks at 1.45 and 1.55 seconds enclose that moment. Unlike
// the developer actions, the reward is written to the save file.
TEST_F(AdvertsTest, TheCashRewardArrivesHalfASecondAfterTheAdvertAndClosesThePopups) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.ToggleMoneyHelpPopup();
    EXPECT_TRUE(Shown(menu._getCashByWatchingAdButton));
    EXPECT_FALSE(menu._getCashByWatchingAdButton->IsSelected());
    EXPECT_EQ(TextOf(menu._getCashByWatchingAdButton->_WatchAdStatus), Loc::Get("LoadingAdLabel"));
    menu.WatchAdtoGetCash();  // no advert yet: nothing happens
    Seconds(0.3);
    ASSERT_NE(menu.rewardedInterstitialAd, nullptr);
    EXPECT_TRUE(menu._getCashByWatchingAdButton->IsSelected());
    EXPECT_EQ(TextOf(menu._getCashByWatchingAdButton->_WatchAdStatus), Loc::Get("WatchAdToUnlock"));

    menu.WatchAdtoGetCash();
    Seconds(1.0);  // the reward comes when the card has run to its end
    EXPECT_EQ(p.GetCurrentCash(), 0);
    EXPECT_TRUE(Shown(menu._moneyHelpPopup));
    Seconds(0.45);
    EXPECT_EQ(p.GetCurrentCash(), 0) << "half a second after the reward, not at once";
    Seconds(0.1);
    EXPECT_EQ(p.GetCurrentCash(), 10000);
    EXPECT_FALSE(Shown(menu._moneyHelpPopup));
    Result<SaveData> saved = SaveFile(p.SavePath()).Load();
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->ca_s_d, 10000);
}

TEST_F(AdvertsTest, ASecondAdvertWaitsForTheSlotToRefill) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    menu.ToggleMoneyHelpPopup();
    Seconds(0.3);
    menu.WatchAdtoGetLetters();
    Seconds(1.1);
    EXPECT_EQ(menu.rewardedInterstitialAd, nullptr) << "the watched advert is let go";
    // Two toggles close the popup and open it again, so the button is looked at in a reopened
    // popup while the slot is empty.
    menu.ToggleMoneyHelpPopup();
    menu.ToggleMoneyHelpPopup();
    Frames(1);
    EXPECT_FALSE(menu._getLettersByWatchingAdButton->IsSelected());
    menu.WatchAdtoGetLetters();  // nothing to show yet
    // Now 1.7 seconds after the first press: the reward due at 1.5 has been paid and the slot has
    // refilled. Exactly 50 letters show that the press on the empty slot earned nothing.
    Seconds(0.6);
    EXPECT_EQ(p.GetCurrentLetters(), 50);
    ASSERT_NE(menu.rewardedInterstitialAd, nullptr);
    EXPECT_TRUE(menu._getLettersByWatchingAdButton->IsSelected());
    menu.WatchAdtoGetLetters();
    // Covers the one-second card and the half-second delay, with a little to spare.
    Seconds(1.6);
    EXPECT_EQ(p.GetCurrentLetters(), 100);
}

TEST_F(AdvertsTest, WithoutAdvertsTheButtonsWaitAndTheLoadIsLogged) {
    // Set before the menu opens, because the first load begins with the menu.
    Config::Override("adverts.mode", "fail");
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Seconds(0.3);
    EXPECT_EQ(menu.rewardedInterstitialAd, nullptr);
    // The text has to match the logged message letter for letter, spelling included.
    EXPECT_TRUE(LogCapture::Contains("Error loading interestial reward add"));
    menu.ToggleMoneyHelpPopup();
    Frames(1);
    EXPECT_FALSE(menu._getCashByWatchingAdButton->IsSelected());
}

TEST_F(AdvertsTest, LosingFocusLetsTheAdvertGo) {
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Seconds(0.3);
    // Without an advert present here, the null check after the focus loss would prove nothing.
    ASSERT_NE(menu.rewardedInterstitialAd, nullptr);
    // The advert must be gone as soon as the call returns; no frame runs in between.
    engine->SetFocus(false);
    EXPECT_EQ(menu.rewardedInterstitialAd, nullptr);
    engine->SetFocus(true);
    Frames(2);
}
