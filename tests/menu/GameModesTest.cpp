// The play screen's modes and their license levels, training, the rodeo,
// the seasonal warehouse's date window, the deliveries, the sandbox and the
// posters.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"

#include "MenuFixture.h"
#include "menu/GameModeMenuButton.h"
#include "menu/Poster.h"
#include "menu/SeasonalWindow.h"
#include "menu/mainMenuButton.h"
#include "menu/trainingLevelButton.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/loc/Localization.h"
#include "platform/text/CivilTime.h"
#include "platform/ui/UISprite.h"

#include <set>
#include "support/TestPaths.h"

namespace {
// Names the scene now running, which is how the tests below tell a started mode from a refused
// one.
std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }

// Finds a lesson by its category and its place in that category's grid, both counted from zero.
// The grid's children must therefore stay in lesson order: in category 0 the lesson at index n has
// progress id 100 + n.
trainingLevelButton* Lesson(mainMenuManager& menu, int category, int index) {
    return menu._trainingCategoryGrids[static_cast<size_t>(category)]
        ->transform()
        ->GetChild(index)
        ->gameObject()
        ->GetComponent<trainingLevelButton>();
}

// Midnight of a local calendar day, and that day as "dd/MM/yyyy".
GameClock::TimePoint LocalMidnight(int year, int month, int day) {
    // The conversion result is dereferenced without a check, so pass only days that exist. Working
    // in local time keeps the date tests independent of the machine's time zone.
    return *text::MomentOfLocalCivilTime({year, month, day, 0, 0, 0});
}
}  // namespace

// Experience and pending rewards are added before a mode is judged: 100 opens the rodeo, 400 the
// random deliveries and 12800 the sandbox. The rows 40 + 60 and 12000 + 800 reach a limit only
// through the pending part, and 99, 399 and 12799 stop one short.
TEST_F(MenuTest, GameModesOpenAtTheirLicenseLevels) {
    struct Case {
        int experience;
        float pending;
        bool rodeo, random, sandbox;
    };
    const Case cases[] = {
        {99, 0, false, false, false},   {100, 0, true, false, false},   {40, 60, true, false, false},
        {399, 0, true, false, false},   {400, 0, true, true, false},    {12799, 0, true, true, false},
        {12000, 800, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.experience) + " + " + std::to_string(c.pending));
        PlayerDataManager& p = ReturningProfile();
        p.playerExperience = c.experience;
        // Removes what the previous row left pending. If the 60 of the third row were still there,
        // 399 would count as 459 and open the random deliveries too early.
        p.ResetRewardsToBeAdded();
        p.SetRewardsToBeAdded(c.pending, 0, 0);
        p._goToLevelSelection = 1;  // the rewards wait on another screen
        mainMenuManager& menu = OpenMenu();
        menu.PlayScreen();
        EXPECT_TRUE(menu._TrialsButton->IsUnlocked());
        EXPECT_EQ(menu._RodeoButton->IsUnlocked(), c.rodeo);
        EXPECT_EQ(menu._RandomButton->IsUnlocked(), c.random);
        EXPECT_EQ(menu._SandboxButton->IsUnlocked(), c.sandbox);
        EXPECT_TRUE(Shown(menu._page1));
        EXPECT_FALSE(Shown(menu._page2));
    }
    // Takes the menu left by the last row, whose 12800 experience opened every mode, so the alpha
    // lock below cannot come from too little experience. The labels name the license levels 3, 5
    // and 10 even when their modes are open.
    mainMenuManager& menu = Menu();
    EXPECT_EQ(TextOf(menu._requiredLevelToUnlockLabel),
              Localization::Format(Loc::Get("ReachLicenseLevelToUnlockLabel"), "3"));
    EXPECT_EQ(TextOf(menu._requiredLevelToUnlockLabelRandom),
              Localization::Format(Loc::Get("ReachLicenseLevelToUnlockLabel"), "5"));
    EXPECT_EQ(TextOf(menu._requiredLevelToUnlockLabelSandbox),
              Localization::Format(Loc::Get("ReachLicenseLevelToUnlockLabel"), "10"));
    menu._isAlpha = true;
    menu.PlayScreen();
    EXPECT_TRUE(Shown(menu._RodeoButton->_lockedStateAlpha));
    EXPECT_FALSE(menu._RodeoButton->IsUnlocked());
    // The pages turn both ways.
    menu.GameModesNextPage();
    EXPECT_TRUE(Shown(menu._page2));
    // With two pages, going forward from the second wraps to the first, and going back from the
    // first wraps to the second.
    menu.GameModesNextPage();
    EXPECT_TRUE(Shown(menu._page1));
    menu.GameModesPreviousPage();
    EXPECT_TRUE(Shown(menu._page2));
}

// 150 earned and 60 pending make 210, enough for license level 4 but short of the 400 that level 5
// needs. So the first two rodeo levels are open and the third, which asks for level 5, is not.
TEST_F(MenuTest, TheRodeoCountsPendingExperienceForItsLevels) {
    PlayerDataManager& p = ReturningProfile();
    p.playerExperience = 150;
    p.SetRewardsToBeAdded(60, 0, 0);
    p.ChangeLevelProgress(172, 2);
    // This value makes the menu open straight on the rodeo screen, so RodeoScreen is not called
    // here.
    p._goToLevelSelection = 199;
    mainMenuManager& menu = OpenMenu();
    ASSERT_TRUE(Shown(menu._RodeoScreen));
    EXPECT_TRUE(menu._rodeoLevelsButtons[0]->IsUnlocked());
    EXPECT_TRUE(menu._rodeoLevelsButtons[1]->IsUnlocked()) << "210 reaches license level 4";
    EXPECT_FALSE(menu._rodeoLevelsButtons[2]->IsUnlocked());
    EXPECT_EQ(menu._rodeoLevelsButtonsSelectible[0]->_stars[1]->spriteName, "star_filled");
    EXPECT_EQ(TextOf(menu._requiredLevelToUnlockLabels[2]),
              Localization::Format(Loc::Get("ReachLicenseLevelToUnlockLabel"), "5"));
    // A locked rodeo level takes no press; an open one starts on the second.
    menu.SelectRodeoLevel(menu._rodeoLevelsButtons[2]->gameObject());
    // -1 means that nothing is selected, and the start call that follows then has nothing to load.
    EXPECT_EQ(menu._selectedRodeoLevel, -1);
    menu.StartRodeoLevel();
    EXPECT_EQ(ActiveScene(), "mainMenu");
    // Rodeo scene names count from one while the buttons count from zero: button 1 loads r_2 and
    // sets level id 173, which is 172 plus the index.
    TestScenes::Put("r_2", {{"objects", Json::array({{{"name", "Rodeo 2"}}})}});
    menu.SelectRodeoLevel(menu._rodeoLevelsButtons[1]->gameObject());
    EXPECT_TRUE(Shown(menu._rodeoLevelStartButton));
    menu.SelectRodeoLevel(menu._rodeoLevelsButtons[1]->gameObject());
    Frames(1);
    EXPECT_EQ(ActiveScene(), "r_2");
    EXPECT_EQ(p.GetLevelId(), 173);
}

TEST_F(MenuTest, BelowLicenseLevelThreeTheRodeoScreenStaysShut) {
    // One point short of the 100 that license level 3 needs. The request is refused and the home
    // screen stays.
    ReturningProfile().playerExperience = 99;
    mainMenuManager& menu = OpenMenu();
    menu.RodeoScreen();
    EXPECT_FALSE(Shown(menu._RodeoScreen));
    EXPECT_TRUE(Shown(menu._HomeScreen));
}

// Progress 2 marks a completed lesson and 1 an open one. Lesson 100 is completed and 101 open, so
// 102 stays locked; 103 shows as completed all the same, because its own progress decides that.
TEST_F(MenuTest, TrainingLessonsOpenOneAfterTheOther) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeLevelProgress(100, 2);
    p.ChangeLevelProgress(101, 1);
    p.ChangeLevelProgress(103, 2);  // completed, whatever came before it
    mainMenuManager& menu = OpenMenu();
    menu.TrainingScreen();
    EXPECT_TRUE(Lesson(menu, 0, 0)->_completedState->activeSelf());
    EXPECT_FALSE(Lesson(menu, 0, 1)->IsLocked());
    EXPECT_FALSE(Lesson(menu, 0, 1)->_completedState->activeSelf());
    EXPECT_TRUE(Lesson(menu, 0, 2)->IsLocked());
    EXPECT_TRUE(Lesson(menu, 0, 3)->_completedState->activeSelf());
    // Two completed lessons of six, 33.3 %. The open lesson adds nothing.
    EXPECT_EQ(TextOf(menu._trainingCategoryButtons[0]->_buttonProgress), "33%");
    // The third category opens every other lesson from the start.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Lesson(menu, 2, i)->IsLocked(), i % 2 == 1) << i;

    // A locked lesson can be selected but not started; an open one starts on the second press.
    trainingLevelButton* locked = Lesson(menu, 0, 2);
    menu.SelectTrainingLevel(locked->gameObject());
    EXPECT_FALSE(Shown(menu._trainingLevelStartButton));
    EXPECT_TRUE(locked->_selectedLockedState->activeSelf());
    menu.SelectTrainingLevel(locked->gameObject());
    EXPECT_EQ(ActiveScene(), "mainMenu");
    trainingLevelButton* open = Lesson(menu, 0, 1);
    menu.SelectTrainingLevel(open->gameObject());
    EXPECT_TRUE(Shown(menu._trainingLevelStartButton));
    // The text beside the start button is the lesson's own name, taken from its button.
    EXPECT_EQ(TextOf(menu._startButtonDescriptionLabel), open->buttonName->text);
    // Lesson scenes count from zero, unlike the rodeo's: the lesson at index 1 has id 101 and
    // loads t_1.
    TestScenes::Put("t_1", {{"objects", Json::array({{{"name", "Lesson"}}})}});
    menu.SelectTrainingLevel(open->gameObject());
    Frames(1);
    EXPECT_EQ(ActiveScene(), "t_1");
    EXPECT_EQ(p.GetLevelId(), 101);
}

// The window includes its first moment and excludes its last. With an end of 20 March, the final
// open second is the one before that day begins.
TEST(SeasonalWindow, OpensAtMidnightOfTheStartAndClosesAtMidnightOfTheEnd) {
    const auto window = SeasonalWindow::FromTexts("10/03/2026", "20/03/2026");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->StateAt(LocalMidnight(2026, 3, 10) - std::chrono::seconds(1)), SeasonalWindow::State::NotYet);
    EXPECT_EQ(window->StateAt(LocalMidnight(2026, 3, 10)), SeasonalWindow::State::Open);
    EXPECT_EQ(window->StateAt(LocalMidnight(2026, 3, 20) - std::chrono::seconds(1)), SeasonalWindow::State::Open);
    EXPECT_EQ(window->StateAt(LocalMidnight(2026, 3, 20)), SeasonalWindow::State::Over);
    // Dates are accepted only as dd/MM/yyyy with two-digit days and months. 31/02/2026 has the
    // right form but names no real day, so checking the pattern alone would not be enough.
    for (const char* broken : {"31/02/2026", "2026-03-10", "1/3/2026", "aa/bb/cccc", ""}) {
        EXPECT_FALSE(SeasonalWindow::ParseDate(broken)) << broken;
    }
    // Settings hold dates in ISO order, as the next test's overrides do; this turns them into the
    // form that ParseDate reads.
    EXPECT_EQ(SeasonalWindow::FromIsoDate("2026-12-01"), "01/12/2026");
}

// Moves one open menu through the three states of the window: not yet, open and over.
TEST_F(MenuTest, TheSeasonalWarehouseOpensOnItsDayAndShutsOnItsLastDay) {
    Config::Override("seasonal.start", "2026-03-11");
    Config::Override("seasonal.end", "2026-03-20");
    // The clock is frozen, so frames do not bring midnight closer. The menu stays two seconds
    // early until the test moves the clock itself.
    GameClock::Freeze(LocalMidnight(2026, 3, 11) - std::chrono::seconds(2));
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    GameObject* button = menu._specialWarehouseButton->gameObject();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(menu._specialWarehouseClickable);
    EXPECT_TRUE(menu._specialWarehouseButton->_lockedStateAlpha->activeSelf());
    EXPECT_EQ(TextOf(menu._specialWarehouseTimerLabel),
              Loc::Get("StartsOnLabel") + " " + text::FormatShortDate(LocalMidnight(2026, 3, 11)));
    Frames(3);
    int said = 0;
    for (const LogLine& line : LogCapture::Lines()) said += line.text == "Santa warehouse is still locked" ? 1 : 0;
    // Three frames have run with the warehouse shut, yet the message may appear once, not on every
    // frame.
    EXPECT_EQ(said, 1);
    menu.SpecialWarehouseScreen();
    EXPECT_FALSE(Shown(menu._SpecialWarehouseScreen));

    // A menu left open across the start opens it on the next frame.
    GameClock::Freeze(LocalMidnight(2026, 3, 11));
    Frames(1);
    EXPECT_TRUE(menu._specialWarehouseClickable);
    EXPECT_TRUE(menu._specialWarehouseButton->IsUnlocked());
    EXPECT_TRUE(LogCapture::Contains("Santa warehouse is now unlocked"));
    EXPECT_EQ(TextOf(menu._specialWarehouseEndTimerLabel),
              Loc::Get("EndsOnLabel") + " " + text::FormatShortDate(LocalMidnight(2026, 3, 20)));
    menu.SpecialWarehouseScreen();
    EXPECT_TRUE(Shown(menu._SpecialWarehouseScreen));

    // The end date is not a playable day: at its first midnight the button disappears altogether
    // instead of going back to its locked look.
    GameClock::Freeze(LocalMidnight(2026, 3, 20));
    Frames(1);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(menu._specialWarehouseClickable);
}

// Seasonal progress starts at id 120. Completing it opens the second button, and the third waits
// for 121.
TEST_F(MenuTest, SeasonalLevelsOpenOneAfterTheOtherAndStartByTheirName) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeLevelProgress(120, 3);
    mainMenuManager& menu = OpenMenu();
    // Opens the warehouse whatever the date, so this test does not depend on the clock or on the
    // configured window.
    menu.TestForceUnlockSpecialWarehouse();
    menu.SpecialWarehouseShowLevels();
    auto unlocked = [&](int k) { return menu._specialLevelsButtons[static_cast<size_t>(k)]->transform()->GetChild(0)->gameObject()->activeSelf(); };
    EXPECT_TRUE(unlocked(0));
    EXPECT_TRUE(unlocked(1));
    EXPECT_FALSE(unlocked(2));
    EXPECT_FALSE(Shown(menu._specialWinterExclamation));
    // These scene names count from zero as well: button 1 stands for id 121 and loads winter_1.
    TestScenes::Put("winter_1", {{"objects", Json::array({{{"name", "Winter 1"}}})}});
    menu.SelectSpecialLevel(menu._specialLevelsButtons[1]->gameObject());
    EXPECT_TRUE(Shown(menu._specialLevelStartButton));
    menu.StartSpecialLevel();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "winter_1");
    EXPECT_EQ(p.GetLevelId(), 121);
}

TEST_F(MenuTest, DeliveriesAndTheSandboxLoadTheirScenes) {
    PlayerDataManager& p = ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    TestScenes::Put("Sandbox", {{"objects", Json::array({{{"name", "Sandbox"}}})}});
    menu.SandboxStart();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Sandbox");
    // Entering the sandbox leaves a mark under progress id 180; the next test relies on that mark
    // being absent when the scene could not be entered.
    EXPECT_EQ(p.GetLevelProgress(180), 1);
    EXPECT_EQ(p.GetLevelId(), 1);
    const std::set<std::string> five = {"Random_1", "Random_2", "Random_3", "Random_4", "Random_5"};
    std::set<std::string> randoms;
    // A layout is drawn on each start, so one run proves little. If all five are equally likely,
    // twelve draws show fewer than three different ones less than once in five thousand runs.
    for (int run = 0; run < 12; ++run) {
        // All five scenes are put in place because the test cannot know which one will be drawn.
        for (int n = 1; n <= 5; ++n) TestScenes::Put("Random_" + std::to_string(n), {{"objects", Json::array()}});
        // The previous round ended in a delivery scene, so the menu has to be opened again each
        // time.
        OpenMenu(0).RandomDeliveryStart();
        Frames(1);
        EXPECT_TRUE(five.contains(ActiveScene())) << ActiveScene();
        randoms.insert(ActiveScene());
        EXPECT_EQ(p.GetLevelId(), 179);
    }
    EXPECT_GE(randoms.size(), 3u) << "the five layouts are drawn, not one of them always";
}

// Starting a mode must change nothing in the profile until its scene is known to exist. Level id 4
// serves as the mark: it has to survive every refused start.
TEST_F(MenuTest, AModeThisBuildDoesNotHoldBringsItsScreenBackWithANotice) {
    PlayerDataManager& p = ReturningProfile();
    p.SetLevelId(4);
    mainMenuManager& menu = OpenMenu();
    // A build without the level files: the modes' scenes are missing.
    const std::vector<std::string> roots = Assets::Roots();
    Assets::SetRoots({TestPaths::SourceDir() + "/tests/data"});
    // The play screen is shown first because it is the one that has to be there again after the
    // refusal.
    menu.PlayScreen();
    // Makes sure the scene really cannot be found, since otherwise the starts below would succeed
    // and test something else.
    ASSERT_FALSE(SceneLibrary::Exists("Sandbox"));
    menu.SandboxStart();
    menu.DailyDeliveryStart();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_TRUE(Shown(menu._PlayScreen));
    EXPECT_TRUE(Shown(menu._notInBuildNotice));
    EXPECT_EQ(p.GetLevelProgress(180), 0) << "the sandbox was never entered";
    EXPECT_EQ(p.GetLevelId(), 4);
    menu.HideNotInBuildNotice();
    EXPECT_FALSE(Shown(menu._notInBuildNotice));

    // A seasonal level goes through the loading screen first; its screen
    // comes back instead of leaving the player there.
    p.ChangeLevelProgress(120, 3);
    menu.TestForceUnlockSpecialWarehouse();
    menu.SpecialWarehouseShowLevels();
    menu.SelectSpecialLevel(menu._specialLevelsButtons[1]->gameObject());
    menu.StartSpecialLevel();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_FALSE(Shown(menu._LoadingScreen));
    EXPECT_TRUE(Shown(menu._specialWarehouseLevelsScreen));
    EXPECT_TRUE(Shown(menu._notInBuildNotice));
    EXPECT_EQ(p.GetLevelId(), 4);
    // The asset roots are shared by the whole program, so the saved ones are put back for the
    // tests that follow.
    Assets::SetRoots(roots);
}

// Poster ids run from 150 to 191, which makes 42; buttons 0 and 41 are the two ends, and the
// locked button 1 shows that the range between them is not filled in.
TEST_F(MenuTest, PostersShowTheCollectionAndClearTheNewMark) {
    PlayerDataManager& p = ReturningProfile();
    p.ChangeUnlockData(150, 1);
    p.ChangeUnlockData(191, 1);
    p._newPoster = true;
    mainMenuManager& menu = OpenMenu();
    EXPECT_TRUE(menu._PostersExclamation->activeSelf());
    // Showing the screen counts as seeing the new poster: it clears the flag in the profile and
    // switches off the mark, both of which were on before this call.
    menu.PostersScreen();
    EXPECT_TRUE(menu._posters[0]->IsUnlocked());
    EXPECT_FALSE(menu._posters[1]->IsUnlocked());
    EXPECT_TRUE(menu._posters[41]->IsUnlocked());
    EXPECT_EQ(TextOf(menu._postersOwned_1), Loc::Get("OwnedLabel") + " 2/42");
    EXPECT_EQ(TextOf(menu._postersOwned_2), Loc::Get("OwnedLabel") + " 2/42");
    EXPECT_FALSE(p._newPoster);
    EXPECT_FALSE(menu._PostersExclamation->activeSelf());
}
