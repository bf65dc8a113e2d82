// The menu's start-up: the first launch goes to the tutorial, the first
// return meets the talking manager, later launches open home, and a return
// from a level opens the page it asked for and credits its rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MenuFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIWidget.h"
#include "rodeo/ManagerTalking.h"

namespace {
// Gives an empty name when no scene is active, so a comparison fails with a readable message
// instead of a crash.
std::string ActiveScene() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}
}  // namespace

// Follows one save through two runs: the first launch, the return from the tutorial, then a second
// engine on the same data folder. The steps build on each other, since each uses up a flag the
// next relies on.
TEST_F(MenuTest, FirstLaunchPlaysTheTutorialThenMeetsTheManagerThenOpensHome) {
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    // Scene "0" is the one-object scene the fixture puts in place, so only the jump to the
    // tutorial is tested, not the level itself.
    EXPECT_EQ(ActiveScene(), "0");
    EXPECT_EQ(Profile().GetLevelId(), 0);
    EXPECT_FALSE(Profile()._GoToTutorialFirst());
    // The reminder of the first loot pallet was scheduled with the new profile.
    EXPECT_EQ(Notifications::Get().GetStatus(1), NotificationStatus::Scheduled);

    // Back from the tutorial in the same run.
    mainMenuManager& menu = OpenMenu(0);
    // OpenMenu(0) skips the idle scene and its wait, so the menu opens early in the run and the
    // manager still takes the place of home.
    EXPECT_FALSE(Shown(menu._HomeScreen));
    EXPECT_TRUE(Shown(menu._talkingManagerWidget));
    // activeSelf reads the object's own flag, so the first dialogue counts as active although its
    // window is still hidden, as checked below.
    EXPECT_TRUE(At("TalkingManager/DialogueWindow/Dialogues/Dialogue0")->activeSelf());
    // Opening the menu has already used up the request, before the talk is finished.
    EXPECT_FALSE(Profile().GetStartTutorialInMenu());
    const Vector3 outside{52, -1.46f, 3.92f};
    ASSERT_TRUE(menu._talkingManagerModel);
    // With the frame OpenMenu ran, this stays just short of the one second at which the manager
    // starts to move.
    Seconds(0.9);
    EXPECT_EQ(menu._talkingManagerModel->transform()->localPosition(), outside);
    EXPECT_FALSE(Shown(menu._talkingManagerDialogueWindow));
    Seconds(0.2);  // one second after the menu opened the manager slides in
    EXPECT_NE(menu._talkingManagerModel->transform()->localPosition(), outside);
    Seconds(0.3);
    EXPECT_TRUE(Shown(menu._talkingManagerDialogueWindow));
    EXPECT_TRUE(At("TalkingManager/DialogueWindow/Dialogues/Dialogue0")->activeSelf());
    Run("tap \"UI Root/TalkingManager/DialogueWindow/Dialogues/Dialogue0/1\"");
    EXPECT_TRUE(At("TalkingManager/DialogueWindow/Dialogues/Dialogue1")->activeSelf());
    EXPECT_FALSE(At("TalkingManager/DialogueWindow/Dialogues/Dialogue0")->activeSelf());
    // Ends the talk directly instead of tapping through the remaining dialogues. Home shows at
    // once, while the manager's layer may take up to 0.4 seconds to leave.
    menu.TalkingManagerFinishTalking();
    EXPECT_TRUE(Shown(menu._HomeScreen));
    Seconds(0.4);
    EXPECT_FALSE(Shown(menu._talkingManagerWidget));

    // The next launch is a new run with the same save.
    automation.reset();
    // The automation was built on the old engine, so it goes first. The old engine is then
    // destroyed before a new one opens the same data folder.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{true, 1, dataDir, "en_US.UTF-8"});
    automation = std::make_unique<Automation>(*engine, kFrame, [this] { engine->Frame(kFrame); });
    UseLocalNotifications();
    ASSERT_TRUE(engine->LoadSceneNow("Start", LoadSceneMode::Single).ok());
    Frames(3);
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_TRUE(Shown(Menu()._HomeScreen));
    EXPECT_FALSE(Shown(Menu()._talkingManagerWidget));
}

// Plays a whole reward sequence: the page opens, the bars slide in, the counters run, the
// level-ups flash and the bars leave. The time checks add up from the opening of the menu, so
// changing one wait shifts those after it.
TEST_F(MenuTest, ReturnFromLevelTwelveOpensWarehouseTwoAndCreditsTheRewards) {
    PlayerDataManager& p = ReturningProfile();
    for (int level = 1; level <= 4; ++level) p.ChangeLevelProgress(level, 3);  // 12 stars: warehouse 2 is open
    p.AddCash(1000);
    p.AddExperience(30);  // license level 2
    // Makes 30 the experience already shown, so only the pending reward can set off level-up
    // effects.
    p.SetPreviousExperienceAfterUpdate();
    p._goToLevelSelection = 2;
    // Fractions are dropped when credited: 200.9 adds 200 experience to the 30, and 31.5 adds 31
    // cash to the 1000.
    p.SetRewardsToBeAdded(200.9f, 31.5f, 4);  // to 230 experience: license level 4
    mainMenuManager& menu = OpenMenu();

    // The list counts from 0, so page 2 is entry 1.
    EXPECT_TRUE(Shown(menu._warehouseScreens[1]));
    EXPECT_FALSE(Shown(menu._HomeScreen));
    EXPECT_FALSE(Shown(menu._currencyScreen));
    for (const Ref<GameObject>& hidden : menu._tempHideObjectsToShowCurrency) EXPECT_FALSE(hidden->activeSelf());
    Seconds(0.45);
    EXPECT_FALSE(Shown(menu._experienceScreen));
    Seconds(0.1);  // half a second after the screen opened, the bars slide in from above
    ASSERT_TRUE(Shown(menu._experienceScreen));
    // Still above its resting place, so the bar is caught in mid-slide.
    EXPECT_GT(menu._currencyScreen->transform()->localPosition().y, 0);
    EXPECT_EQ(p.GetCurrentCash(), 1000) << "credited a second after the bars come";

    // The counter steps through whole numbers to the exact value.
    std::vector<std::string> shown;
    std::vector<bool> effect;
    // Samples every frame: the money text is kept only when it changes, the effect's state each
    // time, so that its switching on can be counted afterwards.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const std::string text = TextOf(menu._moneyCountLabel);
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        effect.push_back(menu._gainLevelFX->activeSelf());
    }
    EXPECT_EQ(p.GetCurrentCash(), 1031);
    EXPECT_EQ(p.GetCurrentExperience(), 230);
    EXPECT_EQ(p.GetCurrentLetters(), 4);
    // The pending amount is cleared once credited, so opening the menu again does not pay it
    // twice.
    EXPECT_EQ(p.GetCashToBeAdded(), 0);
    // Fatal on purpose: the fixed positions read below need this many entries.
    ASSERT_GE(shown.size(), 31u);
    EXPECT_EQ(shown[0], "1,000");
    EXPECT_EQ(shown[1], "1,001");
    EXPECT_EQ(shown[29], "1,029");
    // The 31 values are 1,000, then 1,001 to 1,029, then 1,031: the last step lands on the exact
    // total and passes over 1,030.
    EXPECT_EQ(shown.back(), "1,031");
    EXPECT_EQ(shown.size(), 31u) << "one shown value per step after the start";
    // Two levels gained, two level-up effects.
    int effects = 0;
    // Counts changes from off to on, so an effect that stays on for many frames counts once.
    for (size_t i = 1; i < effect.size(); ++i) effects += effect[i] && !effect[i - 1] ? 1 : 0;
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(TextOf(menu._levelLabel), "4");
    // Level 4 starts at 200 experience, so 230 shows as 30 of the 200 this level needs.
    EXPECT_EQ(TextOf(menu._licenseLevelProgressBarLabel), "30/200");
    Seconds(2);
    EXPECT_FALSE(Shown(menu._experienceScreen)) << "the bars slide out after four seconds";
    for (const Ref<GameObject>& back : menu._tempHideObjectsToShowCurrency) EXPECT_TRUE(back->activeSelf());
}

TEST_F(MenuTest, StartUpPicksThePageTheLevelAskedFor) {
    struct Case {
        int page;
        double secondsIntoRun;
        int experience;
        const char* expected;
    };
    // The launch case has to stay first: all cases share one engine, whose run time only grows, so
    // after any six-second case the menu would no longer count as just launched. Page 199 needs
    // 100 experience and falls back to home at 99, as does the unknown page 77.
    const Case cases[] = {
        // Within five seconds of the launch the menu opens home whatever was asked.
        {3, 2, 0, "Home"},           {3, 6, 0, "Warehouse3"},       {0, 6, 0, "Home"},
        {100, 6, 0, "Training"},     {103, 6, 0, "SeasonalLevels"}, {199, 6, 100, "Rodeo"},
        {199, 6, 99, "Home"},        {200, 6, 0, "Play/Page2"},     {77, 6, 0, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        PlayerDataManager& p = ReturningProfile();
        p.ChangeLevelProgress(1, 3);
        // Set directly, not added, because the profile is shared between the cases and the value
        // must also go down, from 100 to 99 to 0.
        p.playerExperience = c.experience;
        p._goToLevelSelection = c.page;
        OpenMenu(c.secondsIntoRun);
        EXPECT_TRUE(At(c.expected)->activeInHierarchy());
        EXPECT_FALSE(At("Loading")->activeSelf());
    }
}

TEST_F(MenuTest, NothingPendingKeepsTheBarsHidden) {
    PlayerDataManager& p = ReturningProfile();
    p._goToLevelSelection = 1;
    mainMenuManager& menu = OpenMenu();
    // Well past the half second after which pending rewards would bring the bars in.
    Seconds(2);
    EXPECT_FALSE(Shown(menu._experienceScreen));
    EXPECT_FALSE(Shown(menu._currencyScreen));
    EXPECT_EQ(p.GetExperienceToBeAdded(), 0);
}

TEST_F(MenuTest, LicenseBarAtStart) {
    struct Case {
        int experience;
        const char* level;
        const char* label;
        float bar;
    };
    // The bar shows experience within the level: 24 is one short of level 2, 25 starts it at 0,
    // and 150 is 50 past the 100 where level 3 starts. 20000 is beyond the last level, so the bar
    // stays full at level 10.
    for (const Case& c : {Case{24, "1", "24/25", 24 / 25.0f}, Case{25, "2", "0/75", 0}, Case{20000, "10", "6400/6400", 1},
                          Case{150, "3", "50/100", 0.5f}}) {
        SCOPED_TRACE(c.experience);
        PlayerDataManager& p = ReturningProfile();
        p.playerExperience = c.experience;
        p.SetPreviousExperienceAfterUpdate();
        mainMenuManager& menu = OpenMenu();
        Frames(2);
        EXPECT_EQ(TextOf(menu._levelLabel), c.level);
        EXPECT_EQ(TextOf(menu._licenseLevelProgressBarLabel), c.label);
        EXPECT_NEAR(menu._licenseLevelProgressBar->value(), c.bar, 1e-4);
        EXPECT_EQ(TextOf(menu._licenseLevelNameLabel), Loc::Get(std::string("License_level_") + c.level));
    }
}

TEST_F(MenuTest, WithoutOnlineFeaturesTheServiceEntriesLeaveTheSidebar) {
    // Must come before the menu opens, since the entries are taken out as it starts.
    Config::Override("onlineFeatures", false);
    ReturningProfile();
    mainMenuManager& menu = OpenMenu();
    Frames(1);
    // At also finds inactive objects, so null means the entry has left the tree and is not merely
    // hidden.
    EXPECT_EQ(At("Sidebar/TopRight/Panel/Entries/Achievements"), nullptr);
    EXPECT_EQ(At("Sidebar/TopRight/Panel/Entries/Leaderboards"), nullptr);
    EXPECT_NE(At("Sidebar/TopRight/Panel/Entries/Settings"), nullptr);
    EXPECT_EQ(menu._sidebarGrid->transform()->childCount(), 8);
}

namespace {
// Every object of the manager's layer that is on screen.
std::vector<std::string> ShownUnderManagerLayer() {
    std::vector<std::string> shown;
    GameObject* layer = GameObject::Find("UI Root/TalkingManager");
    // A missing layer gives a marker entry, not an empty list, so a check for "nothing shown"
    // cannot pass by mistake.
    if (!layer) return {"<no manager layer>"};
    std::function<void(GameObject&, const std::string&)> visit = [&](GameObject& go, const std::string& path) {
        // Stops at an inactive object, as nothing below it can be on screen. An object without a
        // widget is not listed, but its children are still visited.
        if (!go.activeInHierarchy()) return;
        if (&go != layer && go.GetComponent<UIWidget>()) shown.push_back(path);
        for (const auto& child : go.children()) visit(*child, path + "/" + child->name());
    };
    visit(*layer, "TalkingManager");
    return shown;
}

// The length test comes first because the subtraction is unsigned and would wrap for a path
// shorter than the tail. An empty tail matches any path, so the blank card names below must not be
// passed in.
bool AnyShownEndsWith(const std::vector<std::string>& paths, const std::string& tail) {
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) {
        return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
    });
}
}  // namespace

// Each panel's pointer card shows with its panel only; once the player has
// gone through the introduction no card is left over any screen.
TEST_F(MenuTest, TheIntroductionsPointerCardsLeaveWithTheirPanels) {
    Profile().RemoveJustCreatedSaveFlag();
    Profile().SetStartTutorialInMenu(true);
    mainMenuManager& menu = OpenMenu(0);
    // By now the manager has slid in and the dialogue window is open, so its buttons can be
    // tapped.
    Seconds(1.5);
    const char* const cards[] = {"", "PointerCareer", "PointerShop", "PointerLoot", ""};
    // The button that opens a panel sits in the dialogue before it and bears the panel's number:
    // for panel 2 the tap goes to Dialogue1/2, and PointerShop must be the only card shown. Panel
    // 4 has no card, so all three must be gone.
    for (int panel = 1; panel <= 4; ++panel) {
        Run("tap \"UI Root/TalkingManager/DialogueWindow/Dialogues/Dialogue" + std::to_string(panel - 1) + "/" +
            std::to_string(panel) + "\"");
        const std::vector<std::string> shown = ShownUnderManagerLayer();
        for (int other = 1; other <= 3; ++other) {
            EXPECT_EQ(AnyShownEndsWith(shown, cards[other]), other == panel)
                << "panel " << panel << ", card " << cards[other];
        }
    }
    Run("tap \"UI Root/TalkingManager/DialogueWindow/Dialogues/Dialogue4/LetsGo\"");
    Seconds(0.5);
    using Screen = void (mainMenuManager::*)();
    const std::pair<const char*, Screen> screens[] = {
        {"home", &mainMenuManager::Home},       {"play", &mainMenuManager::PlayScreen},
        {"career", &mainMenuManager::CareerScreen}, {"shop", &mainMenuManager::ShopScreen},
        {"settings", &mainMenuManager::SettingsScreen}, {"training", &mainMenuManager::TrainingScreen},
        {"loot", &mainMenuManager::CollectLootBox}};
    for (const auto& [name, open] : screens) {
        (menu.*open)();
        Seconds(0.5);
        // Compares whole lists, so a failure prints the path of each widget left on screen.
        EXPECT_EQ(ShownUnderManagerLayer(), std::vector<std::string>{}) << name;
    }
}
