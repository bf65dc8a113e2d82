/*
 * Registers a provider that builds the scene document in code when "mainMenu" is asked for. Build
 * makes a temporary MainMenuScene whose Document runs the builders in turn; they hang nodes in the
 * trees for interface, world and sounds, while Ref, Refs, RefsAppend and Set collect node paths
 * and values in manager_. That object becomes the fields of mainMenuManager on the interface root,
 * so it is attached only after the last builder. The shared pieces further down give screens,
 * buttons, cards and popups one look, and several of them register references as they go. The
 * price functions are static and need no scene.
 */
#include "menu/MainMenuScene.h"

#include <algorithm>

#include "forklift/DriverModel.h"
#include "forklift/ForkliftDesign.h"
#include "menu/MenuWidgets.h"
#include "menu/SeasonalWindow.h"
#include "platform/core/Config.h"
#include "platform/engine/SceneLoader.h"

using namespace MenuWidgets;

namespace {
// The menu scene is the game's own: known from the start, like the other
// scenes made in code.
const bool kRegistered = [] {
    // Runs during static initialization and only registers the function; the scene itself is built
    // when its name is asked for. Any other name gets nullopt rather than a Result.
    SceneLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "mainMenu") return std::nullopt;
        return Result<SceneSource>(SceneSource{MainMenuScene::Build(), "scene mainMenu (src/menu/MainMenuScene.cpp)"});
    });
    return true;
}();

// The configuration names the seasonal warehouse in lower case.
std::string SeasonalName(std::string name) {
    // An empty name has no first letter to raise, so it is answered here, before name[0] is
    // touched.
    if (name.empty()) return "Winter";
    // The character functions are undefined for negative values other than EOF, hence the unsigned
    // char. "WINTER" and "winter" both become "Winter".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

Json MainMenuScene::Build() {
    MainMenuScene scene;
    return scene.Document();
}

// ================= prices
//
// A level pays its score times its level number over three in cash, about
// 250 for the first level, 800 for the third and 15,000 for the whole first
// warehouse; each letter found pays one letter. So the first paints cost
// what two or three levels pay, a second forklift what the first warehouse
// pays, and the rare items a good part of the career.

int MainMenuScene::PaintPrice(int paint) {
    // Bands by paint number: paint 8 costs 1000, paint 9 costs 2500 and paint 17 costs 5000.
    if (paint <= 8) return 1000;
    if (paint <= 16) return 2500;
    return 5000;
}

int MainMenuScene::ForkliftPrice(int type) {
    // The index is the forklift type, and type 0 is free. Types out of range take the nearest end,
    // so 7 costs 120000 and -1 costs 0.
    static constexpr int kPrices[] = {0, 12000, 30000, 60000, 90000, 120000};
    return kPrices[std::clamp(type, 0, 5)];
}

int MainMenuScene::DriverPrice(int driver) {
    if (driver <= 9) return 2000;
    if (driver <= 19) return 4000;
    if (driver <= 29) return 8000;
    return 15000;
}

int MainMenuScene::DecalPrice(int decal) {
    if (decal <= 10) return 8;
    if (decal <= 20) return 15;
    if (decal <= 30) return 25;
    return 40;
}

int MainMenuScene::DriverCount() { return DriverModel::Count(); }

int MainMenuScene::ForkliftTypeCount() { return ForkliftDesign::kCount; }

// ================= the document

MainMenuScene::MainMenuScene() {
    root_.With("UIRoot", {{"manualHeight", 1080}, {"manualWidth", 1620}});
    // References to the 3D objects and sounds name those roots.
}

Json MainMenuScene::Document() {
    SetConfiguration();
    BuildBackdrop();
    BuildHome();
    BuildPlay();
    BuildCareer();
    BuildWarehouses();
    BuildTraining();
    BuildRodeo();
    BuildSeasonal();
    BuildShop();
    BuildSettings();
    BuildLicense();
    BuildCredits();
    BuildPosters();
    BuildTrials();
    BuildTopBar();
    BuildHelpPopups();
    BuildSidebar();
    BuildLoot();
    BuildTalkingManager();
    BuildQuestions();
    BuildDeveloper();
    BuildLoading();
    BuildWorld();
    BuildSoundsAndServices();
    // Comes after every builder because they fill manager_; attached earlier, the component would
    // start with missing references.
    root_.With("mainMenuManager", manager_);
    // The reminders start before the menu: a cold start clears the schedule,
    // and the menu's own notices come after that.
    return {{"objects", Json::array({sounds_.ToJson(), root_.ToJson(), world_.ToJson()})}};
}

void MainMenuScene::SetConfiguration() {
    Set("_isUsingOnlineFeatures", Config::GetBool("onlineFeatures", true));
    // The limit is applied before the cast drops the fraction: 7 gives 5, 2.9 gives 2 and -1 gives
    // 0.
    Set("_warehousesAvailable", static_cast<int>(std::clamp(Config::GetNumber("warehousesAvailable", 5), 0.0, 5.0)));
    Set("_baseLootTimer", Config::GetNumber("loot.baseLootTimer", 900));
    // Both dates are needed: with just one of them the seasonal warehouse is marked unavailable,
    // though both date fields are still set below.
    const bool seasonal = Config::Find("seasonal.start") && Config::Find("seasonal.end");
    Set("_specialWarehouseAvailable", seasonal);
    Set("_specialWarehouseStartDate", SeasonalWindow::FromIsoDate(Config::GetString("seasonal.start")));
    Set("_specialWarehouseEndDate", SeasonalWindow::FromIsoDate(Config::GetString("seasonal.end")));
    Set("_currentSpecialWarehouseName", SeasonalName(Config::GetString("seasonal.name", "winter")));
    Set("_storePage", Config::GetString("pages.store"));
    Set("_translationPage", Config::GetString("pages.translation"));
    const std::vector<std::string> boards = Config::GetStrings("leaderboards.ids");
    // Only the first configured board is used; front() on an empty list would be undefined, so
    // that case gives an empty id.
    Set("_leaderboardId", boards.empty() ? std::string() : boards.front());
    Set("_rewardedAdUnit", Config::GetString("adverts.rewardedUnit", "rewarded_bonus"));
    Set("_easyColor", HouseStyle::kGreen);
    Set("_normalColor", HouseStyle::kOrange);
    Set("_hardColor", HouseStyle::kRed);
    Set("unlockLabelUnlock", HouseStyle::kWhite);
}

void MainMenuScene::BuildSoundsAndServices() {
    SceneNode& music = sounds_.Child("MenuMusic").Hidden();
    // Both looping sources start on their own at volume 0, so they run silently until their volume
    // is raised.
    music.With("AudioSource", {{"clip", "music_menu_1"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0}});
    Ref("MenuMusicPlayer", music);
    SceneNode& counting = sounds_.Child("CountingSound").Hidden();
    counting.With("AudioSource", {{"clip", "counting"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0}});
    Ref("_countingSoundSource", counting);
    Set("_clickSound", "ui_click");
    Set("_clickNotPossibleSound", "ui_click_not_possible");
    Set("_boxCollectSound", "box_collect");
    Set("_boxOpenSound", "box_open");
    Set("_gainLevelSound", "gain_level");

    SceneNode& notifications = sounds_.Child("Notifications").With("mobileNotifications");
    Ref("_mobileNotifications", notifications);
    sounds_.Child("Analytics")
        .With("InitializeUGS", {{"environment", Config::GetString("analytics.environment", "production")}});
}

// ================= references

void MainMenuScene::Set(const std::string& field, Json value) { manager_[field] = std::move(value); }

// Stores the path as it is at this moment, so the node must already hang in its final place. A
// second call for the same field replaces the first.
void MainMenuScene::Ref(const std::string& field, const SceneNode& node) { manager_[field] = node.Path(); }

void MainMenuScene::Refs(const std::string& field, const std::vector<const SceneNode*>& nodes) {
    Json paths = Json::array();
    // A null node is written as JSON null instead of being skipped, so later entries keep their
    // index: {a, null, c} still has c at index 2.
    for (const SceneNode* node : nodes) paths.push_back(node ? Json(node->Path()) : Json(nullptr));
    manager_[field] = std::move(paths);
}

void MainMenuScene::RefsAppend(const std::string& field, const SceneNode& node) {
    if (!manager_.contains(field)) manager_[field] = Json::array();
    manager_[field].push_back(node.Path());
}

// ================= shared pieces

SceneNode& MainMenuScene::Screen(const std::string& name, const std::string& field, int depth) {
    // Screens start hidden, and the reference under the given field is what lets the controller
    // find them. An empty field name skips the reference.
    SceneNode& screen = Layer(root_, name, depth).Hidden();
    if (!field.empty()) Ref(field, screen);
    return screen;
}

SceneNode& MainMenuScene::Title(SceneNode& screen, const std::string& key, bool hideForRewards) {
    SceneNode& title = Label(screen, "Title", key, 1000, 110, 64, HouseStyle::kWhite, 5).At(0, 462);
    Shadowed(title);
    if (hideForRewards) RefsAppend("_tempHideObjectsToShowCurrency", title);
    return title;
}

SceneNode& MainMenuScene::BackButton(SceneNode& screen, const std::string& name, bool hideForRewards, bool bottom) {
    SceneNode& corner = Corner(screen, bottom ? "BottomLeft" : "TopLeft", 0, bottom ? 0.0f : 1.0f);
    SceneNode& back =
        IconButton(corner, name, "back", 120, HouseStyle::kBlue, 20, "Back", true).At(90, bottom ? 90.0f : -80.0f);
    // The whole corner goes on the list, not just the button, so anything else placed in this
    // corner group is covered too.
    if (hideForRewards) RefsAppend("_tempHideObjectsToShowCurrency", corner);
    return Answers(back, Keys::Back);
}

void MainMenuScene::Selectable(SceneNode& button, const std::string& selectedColor, const std::string& plainColor,
                               float width, float height, int depth, SceneNode* nameLabel) {
    // The two panels have the same size and depth and differ only in colour and visibility, so
    // just one of them should show at a time. The plain one is visible at first, and the component
    // gets both paths to switch between them.
    SceneNode& selected = Sliced(button, "SelectedBg", "panel", width, height, selectedColor, depth).Hidden();
    SceneNode& plain = Sliced(button, "NotSelectedBg", "panel", width, height, plainColor, depth);
    Json fields = {{"_selectedBg", selected.Path()}, {"_notSelectedBg", plain.Path()}};
    // The two text colours make sense only with a label to colour, so all three fields are left
    // out without one.
    if (nameLabel) {
        fields["_nameLabel"] = nameLabel->Path();
        fields["_selectedLabelColor"] = HouseStyle::kWhite;
        fields["_notSelectedLabelColor"] = HouseStyle::kInk;
    }
    button.With("mainMenuButton", std::move(fields));
}

SceneNode& MainMenuScene::LevelButton(SceneNode& parent, const std::string& name, const std::string& number,
                                      const std::string& method) {
    // Child 0 is the unlocked look and child 1 the locked one.
    SceneNode& button = parent.Child(name).With("UIWidget", {{"width", 210}, {"height", 240}, {"raycastTarget", true}});
    OnClick(button, method, true);
    // The locked look is the one visible at first; this one stays hidden until the level is shown
    // as unlocked.
    SceneNode& open = button.Child("Unlocked").Hidden();
    SceneNode& numberLabel = Text(open, "Number", number, 180, 110, 84, HouseStyle::kInk, 5).At(0, 30);
    SceneNode& locked = button.Child("Locked");
    Sprite(locked, "Lock", "lock", 100, 100, HouseStyle::kGrey, 5).At(0, 10);
    Text(locked, "Number", number, 100, 50, 34, HouseStyle::kGrey, 5).At(0, -80);
    // Adds two more children, so it comes after the two looks; called first, it would take their
    // places 0 and 1.
    Selectable(button, HouseStyle::kYellow, HouseStyle::kCard, 210, 240, 3);
    // Needs the mainMenuButton fields that Selectable has just attached, and puts the stars in the
    // unlocked look only, so a locked level shows none.
    Stars(open, button, -66, 60, 56, 76);
    (void)numberLabel;
    return button;
}

// The middle star sits 8 higher and one depth above its neighbours because they overlap: with
// LevelButton's values the small stars begin 32 from the centre and the big one reaches 38.
void MainMenuScene::Stars(SceneNode& look, SceneNode& button, float y, float spacing, float small, float big) {
    const SceneNode& left =
        Sprite(look, "StarLeft", "star_empty", small, small, HouseStyle::kWhite, 6).At(-spacing, y - 4);
    const SceneNode& middle = Sprite(look, "StarMiddle", "star_empty", big, big, HouseStyle::kWhite, 7).At(0, y + 4);
    const SceneNode& right =
        Sprite(look, "StarRight", "star_empty", small, small, HouseStyle::kWhite, 6).At(spacing, y - 4);
    Json& fields = button.Fields("mainMenuButton");
    fields["_smallGreyStar"] = "star_empty";
    fields["_smallGoldStar"] = "star_filled";
    fields["_bigGreyStar"] = "star_empty";
    fields["_bigGoldStar"] = "star_filled";
    fields["_stars"] = Json::array({left.Path(), middle.Path(), right.Path()});
}

void MainMenuScene::LevelInfoPanel(SceneNode& parent, bool seasonal) {
    SceneNode& panel = Sliced(parent, "Panel", "panel", 560, 800, HouseStyle::kCard, 2);
    Label(panel, "Caption", "UI_Challenges_Title", 500, 70, 44, HouseStyle::kInk, 4).At(0, 330);
    Label(panel, "DifficultyCaption", "UI_Settings_Difficulty", 500, 50, 30, HouseStyle::kInkSoft, 4).At(0, 250);
    SceneNode& difficulty = Text(panel, "Difficulty", "", 500, 70, 50, HouseStyle::kGreen, 4).At(0, 195);
    Shadowed(difficulty);
    // The normal and the seasonal panel share a layout but not a field, so one does not overwrite
    // the other's reference.
    Ref(seasonal ? "_currentDifficultyLabelInSpecialLevels" : "_currentDifficultyLabelInLevels", difficulty);
    struct Row {
        const char* group;
        const char* icon;
        const char* key;
        const char* iconField;
        const char* countField;
        const char* total;
    };
    const Row rows[] = {
        {"Easy", "difficulty_easy", "EasyLabel", seasonal ? "_easySpecialChallengesIcon" : "_easyChallengesIcon",
         seasonal ? "_specialLevelsEasyChallengesLabel" : "_levelsEasyChallengesLabel", "0/1"},
        {"Normal", "difficulty_normal", "NormalLabel", seasonal ? "_normalSpecialChallengesIcon" : "_normalChallengesIcon",
         seasonal ? "_specialLevelsNormalChallengesLabel" : "_levelsNormalChallengesLabel", "0/3"},
        {"Hard", "difficulty_hard", "HardLabel", seasonal ? "_hardSpecialChallengesIcon" : "_hardChallengesIcon",
         seasonal ? "_specialLevelsHardChallengesLabel" : "_levelsHardChallengesLabel", "0/2"},
    };
    const char* colours[] = {HouseStyle::kGreen, HouseStyle::kOrange, HouseStyle::kRed};
    float y = 90;
    for (int i = 0; i < 3; ++i, y -= 110) {
        SceneNode& row = panel.Child(rows[i].group).At(0, y);
        Sliced(row, "Back", "panel", 500, 96, "#E6E0D0", 3);
        SceneNode& icon = row.Child("IconGroup").At(-190, 0);
        Sprite(icon, "Disc", "circle", 80, 80, colours[i], 4);
        SceneNode& symbol = Sprite(icon, "Icon", rows[i].icon, 56, 56, HouseStyle::kWhite, 5);
        Ref(rows[i].iconField, symbol);
        Label(row, "Name", rows[i].key, 230, 60, 34, HouseStyle::kInk, 4).At(-20, 0).Fields("UILabel")["alignment"] = 0;
        Ref(rows[i].countField, Text(row, "Count", rows[i].total, 140, 60, 40, HouseStyle::kInk, 4).At(175, 0));
    }
    SceneNode& start =
        Button(panel, "StartButton", 460, 120, HouseStyle::kGreen, 5, seasonal ? "StartSpecialLevel" : "StartLevel")
            .At(0, -290)
            .Hidden();
    Shadowed(Label(start, "Label", "UI_Common_Start", 400, 90, 56, HouseStyle::kWhite, 7));
    Ref(seasonal ? "_specialLevelStartButton" : "_levelsStartButton", start);
}

SceneNode& MainMenuScene::ModeCard(SceneNode& parent, const std::string& name, const std::string& icon,
                                   const std::string& titleKey, const std::string& method, float width, float height) {
    SceneNode& card = Sliced(parent, name, "panel", width, height, HouseStyle::kCard, 2);
    if (!method.empty()) OnClick(card, method);
    // Everything scales with the card: at 400 by 600 the disc is 248 wide and the icon 168, both
    // centred at y 96, and the title lies at -96.
    Sprite(card, "Disc", "circle", width * 0.62f, width * 0.62f, HouseStyle::kBlue, 3).At(0, height * 0.16f);
    Sprite(card, "Icon", icon, width * 0.42f, width * 0.42f, HouseStyle::kWhite, 4).At(0, height * 0.16f);
    Label(card, "Title", titleKey, width - 30, 100, 46, HouseStyle::kInk, 4).At(0, -height * 0.16f);
    return card;
}

SceneNode& MainMenuScene::Popup(SceneNode& layer, const std::string& name, const std::string& field,
                                const std::string& icon, const std::string& textKey, const std::string& toggle,
                                float height) {
    SceneNode& popup = layer.Child(name).At(0, 120).Hidden();
    Ref(field, popup);
    Sliced(popup, "Panel", "panel", 820, height, HouseStyle::kCard, 2);
    // The contents hang from the upper edge, so extra height opens space below them: a height of
    // 380 puts the picture at y 60, and 520 puts it at 130.
    const float top = height / 2;
    Sprite(popup, "Disc", "circle", 170, 170, HouseStyle::kBlue, 3).At(-290, top - 130);
    Sprite(popup, "Icon", icon, 120, 120, HouseStyle::kWhite, 4).At(-290, top - 130);
    SceneNode& text = Label(popup, "Text", textKey, 540, 200, 34, HouseStyle::kInk, 4).At(90, top - 130);
    text.Fields("UILabel")["alignment"] = 0;
    // Close is wired to the toggle method passed in, the same one the top bar uses for its help
    // popups.
    Answers(IconButton(popup, "Close", "cross", 84, HouseStyle::kRed, 6, toggle).At(390, top - 10), Keys::Both);
    return popup;
}

SceneNode& MainMenuScene::Question(SceneNode& layer, const std::string& name, const std::string& textKey, Json yes,
                                   Json no) {
    SceneNode& box = layer.Child(name).Hidden();
    // Larger than the layout and a raycast target, so clicks beside the panel land here and not on
    // the buttons behind.
    Sprite(box, "Dim", "white", 4000, 3000, HouseStyle::kShade, 0).Fields("UISprite")["raycastTarget"] = true;
    Sliced(box, "Panel", "panel", 900, 440, HouseStyle::kCard, 2);
    Label(box, "Text", textKey, 800, 200, 42, HouseStyle::kInk, 4).At(0, 70);
    SceneNode& yesButton = Button(box, "Yes", 320, 110, HouseStyle::kRed, 5, "").At(-190, -130);
    yesButton.With("UIButton", {{"onClick", std::move(yes)}});
    Answers(yesButton, Keys::Main);
    Shadowed(Label(yesButton, "Label", "UI_Common_Yes", 280, 80, 48, HouseStyle::kWhite, 7));
    SceneNode& noButton = Button(box, "No", 320, 110, HouseStyle::kBlue, 5, "").At(190, -130);
    noButton.With("UIButton", {{"onClick", std::move(no)}});
    // The back key means No and the main key means Yes, so backing out does not confirm the
    // question.
    Answers(noButton, Keys::Back);
    Shadowed(Label(noButton, "Label", "UI_Common_No", 280, 80, 48, HouseStyle::kWhite, 7));
    return box;
}
