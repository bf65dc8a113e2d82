// The interface scene's dialogues: start popups, the pause widget with its
// settings and keyboard help, the confirmation panels, the advert card and
// the small overlays (loading, crash marker, tick, flying letter, challenge
// popup template).
#include "level_ui/IngameUIScene.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/graphics/Assets3D.h"

using namespace HouseStyle;

namespace {
// The crash marker's icon pops as it appears; the collision effect in the
// world flashes up and shrinks away in 0.6 s.
constexpr const char* kCrashMarkerController = R"({
  "clips": { "Burst": { "curves": [ { "path": "Burst", "property": "localScale",
      "keys": [[0, [0.6, 0.6, 0.6]], [0.12, [1.15, 1.15, 1.15]], [0.3, [1, 1, 1]]] } ] } },
  "states": [ { "name": "Burst", "clip": "Burst" } ], "default": "Burst" })";
// Each key is a time and a scale: 0.2 at the start, 1.6 at 0.2 s, then down to 0.01, where the
// spark can hardly be seen. The path "Spark" is relative to the node with the Animator and must
// match the child made in BuildCollisionEffect.
constexpr const char* kCollisionEffectController = R"({
  "clips": { "Burst": { "curves": [ { "path": "Spark", "property": "localScale",
      "keys": [[0, [0.2, 0.2, 0.2]], [0.2, [1.6, 1.6, 1.6]], [0.6, [0.01, 0.01, 0.01]]] } ] } },
  "states": [ { "name": "Burst", "clip": "Burst" } ], "default": "Burst" })";

// A controller that does not parse is logged and left unregistered. The caller gets no result and
// carries on, so its Animator then names a controller this function never registered. The check
// must stay ahead of *controller, which has a value only on success.
void RegisterController(const std::string& name, const char* text) {
    auto controller = AnimatorControllers::Parse(text, "controller " + name + " (src/level_ui/IngameUIScenePopups.cpp)");
    if (!controller.ok()) {
        Debug::LogError(controller.error());
        return;
    }
    AnimatorControllers::Register(name, *controller);
}

// One row of the table for the simpler start popups. The field is both the name the popup is
// registered under and the value the loop tests to pick out the two popups whose task label is
// registered as well.
struct StartCard {
    const char* name;
    const char* field;
    const char* icon;
    const char* titleKey;
    const char* textKey;
};
}  // namespace

// ================= start popups

void IngameUIScene::BuildStartPopups(SceneNode& root) {
    // The layer itself stays shown and each popup in it starts hidden, so one can be opened
    // without touching the others. Within a popup the depth numbers set the stacking: backdrop 0,
    // card 1, texts 3, start button 4.
    SceneNode& layer = root.Child("StartPopups");
    layer.With("UIPanel", {{"depth", 10}});

    SceneNode& career = layer.Child("LevelStartPopup").Hidden();
    Ref("levelStartPopup", career);
    Backdrop(career, kDim, 0);
    SceneNode& card = career.Child("Card").At(0, 20);
    Panel(card, 1500, 900, kCard, 1);
    SceneNode& title = Text(card, "LevelName", "", 900, 110, 82, kInk, 3);
    title.At(0, 365);
    Ref("_levelNameOnStart", title);
    Text(card, "DifficultyCaption", "UI_StartPopup_Difficulty", 330, 60, 38, kGrey, 3, 2).At(-250, 290);
    SceneNode& difficulty = Text(card, "Difficulty", "", 330, 64, 44, kInk, 3, 0);
    difficulty.At(100, 290);
    Ref("_difficultyLabel", difficulty);
    Sprite(card.Child("PalletIcon").At(450, 290), "pallet", 70, 70, kWhite, 3);
    SceneNode& pallets = Text(card, "PalletsCount", "", 100, 64, 48, kInk, 3, 0);
    pallets.At(545, 290);
    Ref("_palletsCountLabel", pallets);
    SceneNode& lines = card.Child("Challenges").At(0, 10);
    Panel(lines, 1380, 470, "#E4DFD2", 2);
    Text(lines, "Title", "UI_Challenges_Title", 600, 60, 40, kInk, 3).At(0, 205);
    // The start popup and the summary share this helper but pass their own list names, so each
    // screen keeps its own set of labels and icons. The last argument picks the two-column layout
    // used here.
    BuildChallengeLines(lines, "_challengesNamesLabelsOnStart", "_normalChallengesIconsStartScreen",
                        "_hardChallengesIconsStartScreen", 1180, true);
    SceneNode& start = Button(card, "StartButton", 560, 150, kGreen, 4, "play", "UI_Common_Start");
    start.At(0, -365);
    // HidePopup is given the path of the popup it sits in, which lets one operation close every
    // start popup built here. The path comes from the node, so renaming the popup does not break
    // the button.
    OnClick(start, Call("HidePopup", career.Path()));

    const StartCard cards[] = {
        {"SandboxPopup", "levelStartPopupSandbox", "sandbox", "UI_Mode_Sandbox", "UI_StartPopup_Sandbox"},
        {"RandomPopup", "levelStartPopupRandom", "dice", "UI_Mode_RandomDelivery", "UI_StartPopup_Random"},
        {"TrainingDrivingPopup", "levelStartPopupTrainingDriving", "checkpoint_flag", "UI_Mode_Training",
         "UI_Training_TaskDriving"},
        {"TrainingPalletsPopup", "levelStartPopupTrainingPallets", "pallet", "UI_Mode_Training",
         "UI_Training_TaskPallets"},
        {"TrainingForkPopup", "levelStartPopupTrainingFork", "letter", "UI_Mode_Training", "UI_Training_TaskLetters"},
        {"TrainingCrashesPopup", "levelStartPopupTrainingCrashes", "crash", "UI_Mode_Training",
         "UI_Training_TaskCrashes"},
        {"TrainingTimePopup", "levelStartPopupTrainingTime", "timer", "UI_Mode_Training", ""},
        {"RodeoPopup", "levelStartPopupRodeo", "rodeo", "UI_Mode_Rodeo", "ForkliftRodeoGameModeTask1"},
    };
    for (const StartCard& c : cards) {
        SceneNode& popup = layer.Child(c.name).Hidden();
        Ref(c.field, popup);
        Backdrop(popup, kDim, 0);
        SceneNode& box = popup.Child("Card");
        Panel(box, 1100, 720, kCard, 1);
        Sprite(box.Child("Badge").At(0, 250), "round_button", 170, 170, kOrange, 2);
        Sprite(box.Child("Icon").At(0, 250), c.icon, 100, 100, kWhite, 3);
        Text(box, "Title", c.titleKey, 900, 100, 70, kInk, 3).At(0, 110);
        SceneNode& task = Text(box, "Task", c.textKey, 900, 200, 46, kInk, 3);
        task.At(0, -50);
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address. The literal must match the table's field exactly, or the label is
        // silently left unregistered.
        if (std::string(c.field) == "levelStartPopupTrainingTime") Ref("levelStartPopupTrainingTimeLabel", task);
        if (std::string(c.field) == "levelStartPopupRodeo") Ref("_rodeoTaskDescriptionLabel", task);
        SceneNode& go = Button(box, "StartButton", 560, 150, kGreen, 4, "play", "UI_Common_Start");
        go.At(0, -265);
        OnClick(go, Call("HidePopup", popup.Path()));
    }
}

// Six lines in three tiers: easy (line 0), normal (lines 1-3), hard (4, 5).
void IngameUIScene::BuildChallengeLines(SceneNode& parent, const std::string& labels, const std::string& normalIcons,
                                        const std::string& hardIcons, float width, bool startScreen) {
    // The line number decides the row's node name, colour and icon list. The x and y serve the
    // start popup alone, as the summary works out its own places from the line number.
    struct Line {
        int line;
        const char* icon;
        float x, y;
    };
    // Half is the left edge and col the step to the second column. For the start popup's width of
    // 1180 they are 590 and 600, so the left column begins at -590 and the right one, with the
    // hard lines, at 10.
    const float half = width / 2;
    const float col = width / 2 + 10;
    const Line rows[] = {{0, "letter", -half, 120},       {1, "timer", -half, 40},
                         {2, "poster", -half, -40},       {3, "letter", -half, -120},
                         {4, "timer", -half + col, 120},  {5, "crash", -half + col, 40}};
    // The 110 covers the 80 the label is set in from the row's start and 30 left free at its end.
    // On the start popup that gives 1180 / 2 - 110 = 480 for one column; on the summary 700 - 110
    // = 590 for the whole card.
    const float lineWidth = startScreen ? width / 2 - 110 : width - 110;
    for (const Line& r : rows) {
        float x = r.x, y = r.y;
        if (!startScreen) {
            x = -half;
            y = 150 - 70.0f * static_cast<float>(r.line);
        }
        SceneNode& row = parent.Child("Line" + std::to_string(r.line)).At(x, y);
        SceneNode& icon = row.Child("Icon").At(32, 0);
        Sprite(icon, r.icon, 56, 56, r.line >= 4 ? kRed : (r.line == 0 ? kGreen : kBlue), 4);
        // A fully transparent sprite of 1 by 1: it keeps a child called Badge in the row without
        // drawing anything that can be seen.
        Sprite(row.Child("Badge").At(32, 0), "circle", 1, 1, "#00000000", 3);
        SceneNode& text = Text(row, "Label", "", lineWidth, 64, 34, kInk, 4, 0);
        // Text is placed by its centre, so half the width is added to make every label begin at
        // 80. The icon ends at 32 + 28 = 60, which leaves a gap of 20 between them.
        text.At(80 + lineWidth / 2, 0);
        RefInList(labels, text);
        if (r.line >= 1 && r.line <= 3) RefInList(normalIcons, icon);
        if (r.line >= 4) RefInList(hardIcons, icon);
    }
    // Each tier string is at once the localization key and, after "Tier", the node's name. At
    // width 1180 the captions begin at -550, -350 and 50: easy and normal above the left column,
    // hard above the right. The 110 added below is half the caption's width of 220.
    const char* tiers[] = {"EasyLabel", "NormalLabel", "HardLabel"};
    const char* fields[] = {"_easyChall", "_normalChall", "_hardChall"};
    const float tierY[] = {165, 165, 165};
    const char* tierColors[] = {kGreen, kBlue, kRed};
    const float tierX[] = {-half + 40, -half + 240, -half + col + 40};
    for (int i = 0; i < 3; ++i) {
        // The summary gets no tier captions, so nothing is entered in the three tier lists from
        // there; its lines tell their tier by icon colour.
        if (!startScreen) continue;
        SceneNode& tier = Text(parent, std::string("Tier") + tiers[i], tiers[i], 220, 44, 28, tierColors[i], 4, 0);
        tier.At(tierX[i] + 110, tierY[i]);
        RefInList(fields[i], tier);
    }
}

// ================= pause, settings, keyboard help

void IngameUIScene::BuildPause(SceneNode& root) {
    // Depth 30 puts the pause widget over the summaries at 20 and under the confirmations at 35,
    // so a question raised from this menu covers it.
    SceneNode& widget = root.Child("PauseWidget").Hidden();
    widget.With("UIPanel", {{"depth", 30}});
    Ref("pauseWidget", widget);
    Backdrop(widget, kDim, 0);

    // The menu card and the keyboard help both hang under PausePanel, while the settings are built
    // beside it under the widget. Hiding PausePanel therefore clears both cards at once and leaves
    // the settings free to show over the same backdrop.
    SceneNode& panel = widget.Child("PausePanel");
    Ref("_pausePanel", panel);
    SceneNode& card = panel.Child("Card").At(-400, 0);
    Panel(card, 760, 860, kCard, 1);
    Text(card, "Title", "UI_Pause_Title", 600, 110, 84, kInk, 3).At(0, 330);
    struct Entry {
        const char* name;
        const char* color;
        const char* icon;
        const char* key;
        const char* op;
    };
    // The table's order is the order on screen. Restart and MainMenu call the AreYouSure
    // operations, so the level is not left from this menu without a question; the Yes buttons in
    // BuildConfirmations carry the calls that act.
    const Entry entries[] = {{"Resume", kGreen, "play", "UI_Common_Resume", "TogglePauseWidget"},
                             {"Restart", kOrange, "restart", "UI_Common_Restart", "AreYouSureRestart"},
                             {"Settings", kBlue, "settings", "UI_Common_Settings", "SettingsToggle"},
                             {"MainMenu", kRed, "home", "UI_Pause_MainMenu", "AreYouSureMainMenu"}};
    // Four buttons land at 170, 5, -160 and -325. The step of 165 leaves 30 between buttons 135
    // high, and the last one ends at about -393, inside the card's lower edge at -430.
    float y = 170;
    for (const Entry& e : entries) {
        SceneNode& b = Button(card, e.name, 600, 135, e.color, 3, e.icon, e.key);
        b.At(0, y);
        OnClick(b, Call(e.op));
        if (std::string(e.name) == "Resume") Key("resumeButton", b);
        y -= 165;
    }
    BuildKeysHelp(panel);
    BuildSettings(widget);
}

void IngameUIScene::BuildKeysHelp(SceneNode& panel) {
    SceneNode& help = panel.Child("KeysHelp").At(400, 0);
    Panel(help, 760, 860, "#1B2838F2", 1);
    Text(help, "Title", "UI_Keys_Title", 600, 90, 60, kYellow, 3).At(0, 345);
    const char* keys[] = {"UI_Keys_Drive",       "UI_Keys_Steer",  "UI_Keys_Forks",
                          "UI_Keys_TiltBack",    "UI_Keys_TiltForward", "UI_Keys_Camera",
                          "UI_Keys_TurnCamera",  "UI_Keys_ForksCamera", "UI_Keys_Pause"};
    // Nine rows run from 250 down to -326. A tenth would be centred at -398 and end at -431, just
    // past the panel's edge at -430, so another key needs a smaller step. Each key is also the
    // node's name and must not occur twice.
    float y = 250;
    for (const char* key : keys) {
        Text(help, key, key, 680, 66, 32, kWhite, 3, 0).At(0, y);
        y -= 72;
    }
}

// SettingsToggle both opens this panel from the pause menu and closes it from the Back button, so
// the two buttons depend on the same state.
void IngameUIScene::BuildSettings(SceneNode& widget) {
    SceneNode& panel = widget.Child("SettingsPanel").Hidden();
    Ref("_settingsPanel", panel);
    SceneNode& card = panel.Child("Card");
    Panel(card, 1300, 860, kCard, 1);
    Text(card, "Title", "UI_Common_Settings", 800, 110, 80, kInk, 3).At(0, 330);
    // A tile is one setting with two pictures, one for each of its states, and the manager field
    // each picture is registered under.
    struct Tile {
        const char* name;
        const char* key;
        const char* op;
        float x, y;
        const char* onIcon;
        const char* onField;
        const char* offIcon;
        const char* offField;
    };
    const Tile tiles[] = {
        {"Sound", "UI_Settings_SoundEffects", "SoundToggle", -300, 140, "sound_on", "_SoundOnIcon", "sound_off",
         "_SoundOffIcon"},
        {"Music", "UI_Settings_Music", "MusicToggle", 300, 140, "music_on", "_MusicOnIcon", "music_off", "_MusicOffIcon"},
        {"Steering", "UI_Settings_Controls", "SteeringToggle", -300, -110, "controls_wheel", "_ControlsWheelIcon",
         "controls_buttons", "_ControlsButtonsIcon"},
        {"Sensitivity", "UI_Settings_Sensitivity", "SteeringSensitivityToggle", 300, -110, "sensitivity_normal",
         "_ControlsNormalSensitivityIcon", "sensitivity_high", "_ControlsHiSensitivityIcon"},
    };
    for (const Tile& t : tiles) {
        SceneNode& b = Button(card, t.name, 540, 200, kBlue, 3, "", "");
        b.At(t.x, t.y);
        OnClick(b, Call(t.op));
        // Both pictures sit on the same spot, and only the first starts shown. Whoever changes the
        // setting has to switch the two together, or they cover each other or both vanish.
        SceneNode& on = b.Child("On").At(-170, 0);
        Sprite(on, t.onIcon, 120, 120, kWhite, 5);
        Ref(t.onField, on);
        SceneNode& off = b.Child("Off").At(-170, 0).Hidden();
        Sprite(off, t.offIcon, 120, 120, "#FFD7CF", 5);
        Ref(t.offField, off);
        Text(b, "Caption", t.key, 330, 120, 40, kWhite, 5).At(80, 0);
    }
    // Steering has a third picture besides the two on its tile. It is built as a hidden sprite of
    // 1 by 1 on the card, which gives _ControlsSliderIcon a node without taking up room.
    SceneNode& slider = card.Child("SliderIcon").Hidden();
    Sprite(slider, "controls_slider", 1, 1, kWhite, 5);
    Ref("_ControlsSliderIcon", slider);
    SceneNode& back = Button(card, "Back", 440, 130, kGreen, 3, "back", "UI_Common_Back");
    back.At(0, -330);
    OnClick(back, Call("SettingsToggle"));
}

// The questions have a layer of their own, not a place under the pause widget, because
// AreYouSureRestart is also called from the summary's corner button, where the pause widget need
// not be open.
void IngameUIScene::BuildConfirmations(SceneNode& root) {
    SceneNode& layer = root.Child("Confirmations");
    layer.With("UIPanel", {{"depth", 35}});
    struct Question {
        const char* name;
        const char* field;
        const char* key;
        const char* yes;
    };
    const Question questions[] = {{"AreYouSureMenu", "_AreYouSureMenuPanel", "UI_Pause_LeaveQuestion", "ContinueToLevelSelection"},
                                  {"AreYouSureRestart", "_AreYouSureRestartPanel", "UI_Pause_RestartQuestion", "RestartLevel"}};
    // The Yes button calls what the table names, but both No buttons call the same NotSure without
    // an argument, so that operation is not told which question was open.
    for (const Question& q : questions) {
        SceneNode& panel = layer.Child(q.name).Hidden();
        Ref(q.field, panel);
        Backdrop(panel, kDim, 0);
        SceneNode& card = panel.Child("Card");
        Panel(card, 1100, 560, kCard, 1);
        Sprite(card.Child("Icon").At(0, 170), "question", 120, 120, kOrange, 3);
        Text(card, "Question", q.key, 960, 170, 50, kInk, 3).At(0, 10);
        SceneNode& yes = Button(card, "Yes", 420, 140, kRed, 3, "check", "UI_Common_Yes");
        yes.At(-240, -180);
        OnClick(yes, Call(q.yes));
        SceneNode& no = Button(card, "No", 420, 140, kGreen, 3, "cross", "UI_Common_No");
        no.At(240, -180);
        OnClick(no, Call("NotSure"));
    }
    // Built apart from the table since its No has an operation of its own. The colours are also
    // turned round: here Yes is green and No red, while above the red Yes marks the choice that
    // gives up the run.
    SceneNode& adQuestion = layer.Child("DisplayAdQuestion").Hidden();
    Ref("DisplayAdQuestionScreen", adQuestion);
    Backdrop(adQuestion, kDim, 0);
    SceneNode& card = adQuestion.Child("Card");
    Panel(card, 1000, 520, kCard, 1);
    Text(card, "Question", "UI_Loot_AdQuestion", 880, 170, 48, kInk, 3).At(0, 60);
    OnClick(Button(card, "Yes", 380, 130, kGreen, 3, "", "UI_Common_Yes").At(-220, -160), Call("DisplayAdQuestionYes"));
    OnClick(Button(card, "No", 380, 130, kRed, 3, "", "UI_Common_No").At(220, -160), Call("DisplayAdQuestionNo"));
}

// ================= the game's own advert cards

void IngameUIScene::BuildAdCard(SceneNode& root) {
    // The holder stays shown and carries the presenter, while the card below it starts hidden. A
    // component on the hidden card itself would be switched off with it. Depth 60 lies over all
    // the other panels here but the loading screen at 70.
    SceneNode& holder = root.Child("AdCard");
    holder.With("UIPanel", {{"depth", 60}});
    SceneNode& card = holder.Child("Card").Hidden();
    Backdrop(card, "#0B1420F0", 0);
    SceneNode& box = card.Child("Box");
    Panel(box, 1300, 760, "#24364D", 1);
    Sprite(box.Child("Icon").At(0, 230), "advert", 150, 150, kWhite, 3);
    SceneNode& title = Text(box, "Title", "", 1100, 100, 70, kYellow, 3);
    title.At(0, 90);
    SceneNode& text = Text(box, "Text", "", 1100, 220, 48, kWhite, 3);
    text.At(0, -70);
    SceneNode& countdown = Text(box, "Countdown", "", 900, 60, 36, kGrey, 3);
    countdown.At(0, -230);
    SceneNode& close = Button(box, "Close", 460, 130, kGreen, 4, "cross", "UI_Common_Close");
    close.At(0, -300).Hidden();
    // This path is spelled out, unlike the ones taken from Path() below, so renaming AdCard or
    // moving it under another node means changing this string as well.
    OnClick(close, CallOn("UI Root/AdCard", "AdvertCardPresenter", "CloseCard"));
    holder.With("AdvertCardPresenter", {{"_card", card.Path()},
                                        {"_title", title.Path()},
                                        {"_text", text.Path()},
                                        {"_countdown", countdown.Path()},
                                        {"_closeButton", close.Path()}});
}

// ================= overlays

void IngameUIScene::BuildOverlays(SceneNode& root) {
    SceneNode& layer = root.Child("Overlays");
    layer.With("UIPanel", {{"depth", 8}});

    SceneNode& marker = layer.Child("CrashMarker").Hidden();
    marker.With("UIWidget", {{"width", 400}, {"height", 400}});
    SceneNode& burst = marker.Child("Burst");
    Sprite(burst, "crash", 190, 190, kWhite, 2);
    // The tweens move and fade the Burst child, not the marker. The marker's own position stays
    // free to be set to the place of the crash, and the burst rises 120 from there while it fades
    // over the same second.
    burst.With("TweenAlpha", {{"from", 1}, {"to", 0}, {"duration", 1.0}, {"method", 1}});
    burst.With("TweenPosition", {{"from", {0, 0, 0}}, {"to", {0, 120, 0}}, {"duration", 1.0}, {"method", 2}});
    Label(burst.Child("Penalty").At(0, -120), 300, 80, 60, kRed, 3)
        .With("UILabel", {{"text", "-50"}, {"effect", 2}, {"effectColor", kWhite}});
    RegisterController("crash_marker", kCrashMarkerController);
    // The controller scales Burst while the tweens drive its alpha and position, so they do not
    // fight over one property. With unscaledTime the pop keeps running when the game's clock is
    // slowed or stopped.
    marker.With("Animator", {{"controller", "crash_marker"}, {"unscaledTime", true}});
    marker.With("CrashPenaltyObject", {{"_ta", burst.Path()}, {"_tp", burst.Path()}, {"_ps", marker.Path()}});
    Ref("_crashPenaltyObject", marker);

    // Anchored above the person the forklift touched.
    SceneNode& fail = layer.Child("RodeoFailMessage").Hidden();
    fail.With("UIWidget", {{"width", 600}, {"height", 200}});
    Panel(fail.Child("Background"), 600, 130, kRed, 4);
    Text(fail, "Label", "UI_Rodeo_Disqualified", 560, 110, 60, kWhite, 5);
    Ref("_rodeoFailMessage", fail);

    SceneNode& tick = layer.Child("DeliveredTick").Hidden();
    tick.With("UIWidget", {{"width", 400}, {"height", 400}});
    SceneNode& mark = tick.Child("Mark");
    Sprite(mark.Child("Disc"), "round_button", 150, 150, kGreen, 2);
    Sprite(mark.Child("Check"), "check", 96, 96, kWhite, 3);
    // The scale sits on Mark, so disc and check grow together in 0.3 s and the outer tick node can
    // be placed without disturbing it.
    mark.With("TweenScale", {{"from", {0.2, 0.2, 1}}, {"to", {1, 1, 1}}, {"duration", 0.3}, {"method", 2}});
    Ref("_tickAfterPalletDelivery", tick);

    SceneNode& letter = layer.Child("CollectLetter").Hidden();
    Label(letter, 400, 300, 240, kYellow, 6).With("UILabel", {{"effect", 2}, {"effectColor", "#7A4B00"}, {"effectDistance", {4, -4}}});
    // Here the tween is on the registered node itself, so it sets the letter's place in the layer,
    // from -40 up to 760. A position given to the node beforehand is overwritten as soon as the
    // tween runs.
    letter.With("TweenPosition", {{"from", {0, -40, 0}}, {"to", {0, 760, 0}}, {"duration", 0.9}, {"method", 1}});
    Ref("_collectLetterLabel", letter);

    // The card's 330 adds to the popup's 500, so it is built 830 up and comes to 330 when the
    // popup stands at 0. Depth 9 puts it over the overlays at 8 and under the start popups at 10.
    SceneNode& popup = root.Child("ChallengePopupTemplate").Hidden().At(0, 500);
    popup.With("UIPanel", {{"depth", 9}});
    // Left of the forks camera's picture, under the timer.
    SceneNode& card = popup.Child("Card").At(-130, 330);
    Panel(card, 740, 150, "#14202EF0", 1);
    Sprite(card.Child("Stripe").At(-362, 0), "white", 12, 130, kYellow, 2);
    SceneNode& icon = card.Child("Icon").At(-285, 0);
    Sprite(icon, "check", 100, 100, kYellow, 3);
    SceneNode& name = Text(card, "ChallengeName", "", 540, 70, 40, kWhite, 3, 0);
    name.At(60, 26);
    SceneNode& extra = Text(card, "AdditionalText", "CompletedLabel", 540, 50, 32, kYellow, 3, 0);
    extra.At(60, -36);
    // The centred label spans -345 to 345, across the icon and the two labels beside it. It is the
    // other layout for the same card, so the two cannot both carry text; the popup component gets
    // the paths of both.
    SceneNode& centred = Text(card, "ChallengeNameCentered", "", 690, 120, 42, kWhite, 3);
    popup.With("ChallengeCompletedPopup", {{"_ChallengeName", name.Path()},
                                           {"_ChallengeNameCentered", centred.Path()},
                                           {"_AdditionalText", extra.Path()},
                                           {"_ChallengeIcon", icon.Path()},
                                           {"_completedColor", "#8FD694"}});
    Ref("_challengePopupTemplate", popup);

    SceneNode& loading = root.Child("LoadingScreen").Hidden();
    loading.With("UIPanel", {{"depth", 70}});
    // The colour has no alpha digits, unlike #0B1420F0 on the advert card, so the level behind is
    // fully covered while it loads.
    Backdrop(loading, "#1B2838", 0);
    Sprite(loading.Child("Icon").At(0, 80), "forklift", 220, 220, kYellow, 2);
    Text(loading, "Label", "UI_Common_Loading", 900, 100, 64, kWhite, 2).At(0, -110);
    Ref("_loadingScreen", loading);
}

// The flash where the forklift hit something, in the level's world: shown
// and moved there on a crash, copied for a poster or a nutcracker.
void IngameUIScene::BuildCollisionEffect(SceneNode& effect) {
    // The controller is registered again on each call, whereas the mesh and material below sit in
    // a static's initializer, which C++ runs once, on the first call.
    RegisterController("collision_fx", kCollisionEffectController);
    // By name, so that copies of the effect find them again.
    static const bool kRegistered = [] {
        const Json sphere = {{"name", "CollisionSpark"},
                             {"parts", Json::array({{{"sphere", {{"radius", 0.5}, {"segments", 10}, {"rings", 6}}}}})}};
        // The lambda copies sphere because the library keeps it and may call it after this block
        // has ended; a reference would then point at a dead local. The radius of 0.5 grows to 0.8
        // at the controller's peak scale of 1.6.
        MeshLibrary::Register("CollisionSpark", [sphere] { return *MeshLibrary::FromJson(sphere).value(); });
        Result<MaterialRef> flash = MaterialLibrary::FromJson(
            {{"name", "CollisionFlash"}, {"shader", "TransparentUnlit"}, {"color", "#FF7A3090"}, {"castShadows", false}});
        if (flash.ok()) MaterialLibrary::Register("CollisionFlash", *flash);
        return true;
    }();
    (void)kRegistered;
    effect.Hidden();
    effect.With("Animator", {{"controller", "collision_fx"}});
    // The controller finds this child by the name Spark. Scaling the child leaves the effect node
    // free to be moved to the point of impact, with the flash 0.6 above it.
    SceneNode& spark = effect.Child("Spark").At(0, 0.6f);
    spark.With("MeshFilter", {{"mesh", "CollisionSpark"}});
    spark.With("MeshRenderer", {{"material", "CollisionFlash"}, {"castShadows", false}});
    Ref("CollisitonFXObject", effect);
}
