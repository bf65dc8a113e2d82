// The settings, license, credits, posters and trials screens of the menu
// scene.
#include <cstdio>

#include "menu/MainMenuScene.h"
#include "menu/MenuWidgets.h"
#include "menu/LicenseLevels.h"

using namespace MenuWidgets;

namespace {
// A setting's row: its caption on the left, its control on the right.
SceneNode& SettingRow(SceneNode& panel, const std::string& name, const std::string& key, float x, float y) {
    // The row is placed by its centre. At 680 wide, rows at x -380 and 380 cover -720 to -40 and
    // 40 to 720, which leaves a gap of 80 between two columns in the 1540 wide panel.
    SceneNode& row = panel.Child(name).At(x, y);
    Sliced(row, "Back", "panel", 680, 130, "#E6E0D0", 3);
    // The caption is 300 wide around -170, so it ends at -20 and leaves the right half of the row
    // to the control the caller adds.
    Label(row, "Caption", key, 300, 70, 38, HouseStyle::kInk, 4).At(-170, 0).Fields("UILabel")["alignment"] = 0;
    return row;
}

// One look of a toggle (only one look of a toggle is shown at a time).
SceneNode& ToggleLook(SceneNode& toggle, const std::string& name, const std::string& icon, const std::string& colour,
                      bool shown) {
    // A look that is not shown is still built in full and only hidden, so changing looks later
    // needs no new nodes.
    SceneNode& look = toggle.Child(name);
    if (!shown) look.Hidden();
    Sprite(look, "Disc", "round_button", 110, 110, colour, 5);
    Sprite(look, "Icon", icon, 66, 66, HouseStyle::kWhite, 6);
    return look;
}

// The number is padded to two digits to match the texture names: poster 7 gives "poster_07". The
// buffer has room to spare for the numbers 0 to 41 used here.
std::string PosterTexture(int poster) {
    char name[16];
    std::snprintf(name, sizeof name, "poster_%02d", poster);
    return name;
}
}  // namespace

// Fills the panel with two columns whose rows lie 160 apart, from y 260 down to -220. The left
// column holds four toggles, the right one three choosers with the reset button in the fourth
// place. Each part whose look or text can change is handed to Ref under its own field name.
void MainMenuScene::BuildSettings() {
    SceneNode& settings = Screen("Settings", "_SettingsScreen");
    Title(settings, "UI_Common_Settings", false);
    BackButton(settings, "Button_BackToHome", false);
    SceneNode& panel = Sliced(settings, "Panel", "panel", 1540, 800, HouseStyle::kCard, 2).At(0, -40);

    SceneNode& sound = SettingRow(panel, "Sound", "UI_Settings_SoundEffects", -380, 260);
    // The click area belongs to the toggle node and the looks are its children, so the area stays
    // the same whichever look is visible. The 110 wide disc fits inside its 120.
    SceneNode& soundToggle = sound.Child("Toggle").At(220, 0);
    soundToggle.With("UIWidget", {{"width", 120}, {"height", 120}, {"raycastTarget", true}});
    OnClick(soundToggle, "ToggleSoundEffects");
    // The starting look must agree between the calls: exactly one look of each toggle is passed
    // true, here "On".
    Ref("_SoundEffectsOnIcon", ToggleLook(soundToggle, "On", "sound_on", HouseStyle::kGreen, true));
    Ref("_SoundEffectsOffIcon", ToggleLook(soundToggle, "Off", "sound_off", HouseStyle::kGrey, false));

    SceneNode& music = SettingRow(panel, "Music", "UI_Settings_Music", -380, 100);
    SceneNode& musicToggle = music.Child("Toggle").At(220, 0);
    musicToggle.With("UIWidget", {{"width", 120}, {"height", 120}, {"raycastTarget", true}});
    OnClick(musicToggle, "ToggleMusic");
    Ref("_MusicOnIcon", ToggleLook(musicToggle, "On", "music_on", HouseStyle::kGreen, true));
    Ref("_MusicOffIcon", ToggleLook(musicToggle, "Off", "music_off", HouseStyle::kGrey, false));

    SceneNode& controls = SettingRow(panel, "Controls", "UI_Settings_Controls", -380, -60);
    SceneNode& controlsToggle = controls.Child("Toggle").At(220, 0);
    controlsToggle.With("UIWidget", {{"width", 120}, {"height", 120}, {"raycastTarget", true}});
    OnClick(controlsToggle, "ToggleControls");
    // Three looks share one toggle. They have the same blue disc, so only the icon tells them
    // apart, unlike sound and music, where green and grey differ too.
    Ref("_ControlsWheelIcon", ToggleLook(controlsToggle, "Wheel", "controls_wheel", HouseStyle::kBlue, true));
    Ref("_ControlsButtonsIcon", ToggleLook(controlsToggle, "Buttons", "controls_buttons", HouseStyle::kBlue, false));
    Ref("_ControlsSliderIcon", ToggleLook(controlsToggle, "Slider", "controls_slider", HouseStyle::kBlue, false));

    SceneNode& sensitivity = SettingRow(panel, "Sensitivity", "UI_Settings_Sensitivity", -380, -220);
    SceneNode& sensitivityToggle = sensitivity.Child("Toggle").At(220, 0);
    sensitivityToggle.With("UIWidget", {{"width", 120}, {"height", 120}, {"raycastTarget", true}});
    OnClick(sensitivityToggle, "ToggleSensitivity");
    Ref("_ControlsNormalSensitivityIcon",
        ToggleLook(sensitivityToggle, "Normal", "sensitivity_normal", HouseStyle::kBlue, true));
    Ref("_ControlsHiSensitivityIcon", ToggleLook(sensitivityToggle, "High", "sensitivity_high", HouseStyle::kOrange, false));

    // The data of one left/right row: node name, caption key, height, the methods of the two
    // arrows and the field that receives the value label. The pointers refer to string literals,
    // so they need no owner.
    struct Chooser {
        const char* name;
        const char* key;
        float y;
        const char* left;
        const char* right;
        const char* field;
    };
    // The heights 260, 100 and -60 line up with the first three rows of the left column.
    for (const Chooser& c : {Chooser{"Difficulty", "UI_Settings_Difficulty", 260, "ToggleDifficultyLeft",
                                     "ToggleDifficultyRight", "_currentDifficultyLabel"},
                             Chooser{"Quality", "UI_Settings_Quality", 100, "ToggleQualityLeft", "ToggleQualityRight",
                                     "_currentQualityLabel"},
                             Chooser{"Language", "UI_Settings_Language", -60, "ChangeLanguageLeft",
                                     "ChangeLanguageRight", "_currentLanguageLabel"}}) {
        SceneNode& row = SettingRow(panel, c.name, c.key, 380, c.y);
        IconButton(row, "Left", "arrow_left", 86, HouseStyle::kBlue, 5, c.left).At(10, 0);
        // The value starts empty because no setting is read here; the label is registered under
        // the chooser's own field instead.
        Ref(c.field, Text(row, "Value", "", 200, 64, 34, HouseStyle::kInk, 5).At(155, 0));
        // The right arrow ends at 295 + 43 = 338, just inside the row's half width of 340.
        IconButton(row, "Right", "arrow_right", 86, HouseStyle::kBlue, 5, c.right).At(295, 0);
    }
    // The hint runs under both columns: the row above it ends at -220 - 65 = -285 and the hint
    // begins at -310.
    Label(panel, "DifficultyHint", "UI_Settings_DifficultyHint", 1400, 60, 28, HouseStyle::kInkSoft, 4).At(0, -340);
    // The button stands level with the sensitivity row. Its click is bound to the method that
    // shows a question, so keep that step between the press and the loss of progress.
    SceneNode& reset = Button(panel, "Reset", 620, 110, HouseStyle::kRed, 5, "ShowResetProgressQuestion").At(380, -220);
    Sprite(reset, "Icon", "trash", 70, 70, HouseStyle::kWhite, 7).At(-240, 0);
    Shadowed(Label(reset, "Label", "UI_Settings_ResetProgress", 460, 80, 40, HouseStyle::kWhite, 7).At(30, 0));
}

// Lists the ten license levels with their names and experience. The lines are filled in once while
// building and none is registered through Ref, so later changes to the thresholds do not reach
// them.
void MainMenuScene::BuildLicense() {
    SceneNode& license = Screen("License", "_LicenseScreen");
    Title(license, "UI_Menu_License", false);
    BackButton(license, "Button_BackToHome", false);
    SceneNode& panel = Sliced(license, "Panel", "panel", 1540, 800, HouseStyle::kCard, 2).At(0, -40);
    Label(panel, "Help", "UI_Help_License", 1400, 80, 32, HouseStyle::kInkSoft, 4).At(0, 330);
    // The loop reads entries 0 to 9 of this list, so it must hold at least ten values, with level
    // 1 first.
    const std::vector<int>& thresholds = LicenseLevels::Thresholds();
    for (int level = 1; level <= 10; ++level) {
        // Levels run down the first column before the second. Level 7 gives column 1 and row 1,
        // which puts it at x 370, y 90.
        const int column = (level - 1) / 5, row = (level - 1) % 5;
        SceneNode& line = panel.Child("Level" + std::to_string(level))
                              .At(-370 + 740.0f * static_cast<float>(column), 210 - 120.0f * static_cast<float>(row));
        Sliced(line, "Back", "panel", 700, 100, "#E6E0D0", 3);
        Sprite(line, "Badge", "license_badge", 90, 90, HouseStyle::kWhite, 4).At(-290, 0);
        Text(line, "Number", std::to_string(level), 60, 50, 36, HouseStyle::kWhite, 5).At(-290, -4).Fields("UILabel")["effect"] = 2;
        // The level number is part of the text key, so each level from 1 to 10 needs its own
        // "License_level_" entry.
        Label(line, "Name", "License_level_" + std::to_string(level), 380, 60, 34, HouseStyle::kInk, 4)
            .At(-30, 0)
            .Fields("UILabel")["alignment"] = 0;
        Text(line, "Experience", std::to_string(thresholds[static_cast<size_t>(level - 1)]) + " XP", 160, 50, 30,
             HouseStyle::kInkSoft, 4)
            .At(250, 0);
    }
}

void MainMenuScene::BuildCredits() {
    SceneNode& credits = Screen("Credits", "_CreditsScreen");
    Title(credits, "UI_Menu_Credits", false);
    BackButton(credits, "Button_BackToHome", false);
    SceneNode& panel = Sliced(credits, "Panel", "panel", 1100, 780, HouseStyle::kCard, 2).At(0, -40);
    Picture(panel, "Icon", "app_icon", 220, 220, 4).At(0, 230);
    // The four lines land at 60, -20, -100 and -180, clear of the thanks at -300. A fifth would
    // land at -260 and crowd it.
    float y = 60;
    for (const char* key : {"UI_Credits_Programming", "UI_Credits_Art", "UI_Credits_Sound", "UI_Credits_Translation"}) {
        // The key also serves as the node's name, which gives each line a distinct one.
        Label(panel, key, key, 900, 56, 38, HouseStyle::kInk, 4).At(0, y);
        y -= 80;
    }
    Shadowed(Label(panel, "Thanks", "UI_Credits_ThankYou", 900, 80, 50, HouseStyle::kOrange, 4).At(0, -300));
}

// Builds 42 posters in a clipped, scrolling grid. One index ties together a poster's node name,
// its texture and its place in the "_posters" list, so renumbering one means renumbering all
// three.
void MainMenuScene::BuildPosters() {
    SceneNode& posters = Screen("Posters", "_PostersScreen");
    Title(posters, "UI_Poster_Collection", false);
    BackButton(posters, "Button_BackToHome", false);
    Ref("_postersOwned_1", Text(posters, "Owned", "", 700, 60, 36, HouseStyle::kYellow, 5).At(0, 390));
    Label(posters, "Hint", "UI_Poster_Hint", 1300, 50, 28, HouseStyle::kWhite, 5).At(0, -480);
    SceneNode& view = posters.Child("View").At(0, -50);
    // The clip region starts at minus half the width and height, so it covers exactly the widget
    // that takes the touches.
    view.With("UIWidget", {{"width", 1560}, {"height", 780}, {"raycastTarget", true}})
        .With("UIPanel", {{"depth", 12}, {"clipping", 1}, {"clipRegion", {-780, -390, 1560, 780}}});
    // Seven columns 220 apart run from -660 to 660, centred in the view. The 42 posters make six
    // rows of 290, far more than the view's 780, hence the scrolling.
    SceneNode& grid = view.Child("Grid").At(-660, 250);
    grid.With("UIGrid", {{"cellWidth", 220}, {"cellHeight", 290}, {"maxPerLine", 7}});
    view.With("MenuScrollView", {{"content", grid.Path()}});
    std::vector<const SceneNode*> list;
    for (int i = 0; i < 42; ++i) {
        SceneNode& poster = grid.Child(std::to_string(i));
        // Posters start out locked: this state is visible while the picture and the "new" mark are
        // hidden.
        SceneNode& locked = poster.Child("Locked");
        Sliced(locked, "Card", "panel", 190, 266, "#3A4C70", 2);
        Sprite(locked, "Mark", "question", 90, 90, "#8FA0C0", 3);
        SceneNode& open = poster.Child("Unlocked").Hidden();
        Picture(open, "Poster", PosterTexture(i), 190, 266, 3);
        // The mark hangs from the poster itself, not from either state, so hiding a state does not
        // hide the mark.
        SceneNode& mark = Sprite(poster, "New", "exclamation", 60, 60, HouseStyle::kWhite, 5).At(80, 120).Hidden();
        // The component refers to its parts by path, so the three nodes have to exist before this
        // line.
        poster.With("Poster", {{"_lockedState", locked.Path()}, {"_unlockedState", open.Path()}, {"_exclamation", mark.Path()}});
        list.push_back(&poster);
    }
    // The list holds pointers to nodes made in the loop, so adding further children to the grid
    // must not move the earlier ones.
    Refs("_posters", list);
}

// A screen with only fixed texts and a help button. Its back button returns to the second page of
// the play screen, where the other screens here return home.
void MainMenuScene::BuildTrials() {
    SceneNode& trials = Screen("Trials", "_TrialsScreen");
    Title(trials, "UI_Mode_Trials", false);
    BackButton(trials, "Button_BackToPlayScreenPage2", false);
    SceneNode& help = Corner(trials, "TopRight", 1, 1);
    // The offset is negative on both axes because it is measured from the top right corner and has
    // to lead inwards.
    IconButton(help, "Help", "question", 110, HouseStyle::kBlue, 20, "ToggleTrialsHelpPopup").At(-90, -80);
    SceneNode& panel = Sliced(trials, "Panel", "panel", 1000, 640, HouseStyle::kCard, 2).At(0, -40);
    Sprite(panel, "Trophy", "trophy", 260, 260, HouseStyle::kWhite, 4).At(0, 120);
    Shadowed(Label(panel, "Soon", "UI_Mode_ComingSoon", 900, 90, 64, HouseStyle::kOrange, 4).At(0, -80));
    Label(panel, "Text", "UI_Help_Trials", 860, 100, 34, HouseStyle::kInk, 4).At(0, -200);
}
