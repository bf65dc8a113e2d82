/*
 * Builds the Ingame_UI scene as a JSON document whenever the scene library asks for it by name.
 * Document creates the root and passes it through the Build methods, which add nodes using the
 * widget helpers. Along the way Ref, RefInList and Key record node paths in manager_ and desktop_.
 * Only after the builders have run are those two objects attached to the root, as the fields of
 * UIManager and DesktopControls. Behaviours, methods and fields are all named by strings, so a
 * rename elsewhere must be repeated here.
 */
#include "level_ui/IngameUIScene.h"

#include "platform/engine/SceneLoader.h"
#include "platform/ui/SceneWidgets.h"

using namespace HouseStyle;

namespace {
// The key a button answers for by its caption: going on takes Enter and
// Space, going back Escape, and a popup's only way out both.
int KeysOfCaption(const std::string& key) {
    static const std::pair<const char*, int> kCaptions[] = {
        {"UI_Common_Next", IngameUIScene::kMainKey},     {"UI_Common_Continue", IngameUIScene::kMainKey},
        {"UI_Common_Start", IngameUIScene::kMainKey},    {"UI_Common_Yes", IngameUIScene::kMainKey},
        {"UI_Loot_Open", IngameUIScene::kMainKey},       {"UI_Tutorial_SoundYes", IngameUIScene::kMainKey},
        {"UI_Common_No", IngameUIScene::kBackKey},       {"UI_Common_Back", IngameUIScene::kBackKey},
        {"UI_Tutorial_SoundNo", IngameUIScene::kBackKey}, {"UI_Common_Resume", IngameUIScene::kBothKeys},
        {"UI_Common_Close", IngameUIScene::kBothKeys},   {"UI_Loot_Claim", IngameUIScene::kBothKeys},
        {"UI_Common_Skip", IngameUIScene::kBothKeys},
    };
    // Captions must match exactly. One that is not listed gives 0, and Button then assigns no key;
    // such a button can still be given one through Answers.
    for (const auto& [caption, keys] : kCaptions) {
        if (key == caption) return keys;
    }
    return 0;
}

// The constant exists for its initialiser, which registers the provider during static
// initialisation without anyone calling it. Any other scene name gets nullopt, and each request
// for this one builds the document afresh.
const bool kRegistered = [] {
    SceneLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "Ingame_UI") return std::nullopt;
        return Result<SceneSource>(SceneSource{IngameUIScene::Build(), "scene Ingame_UI (src/level_ui/IngameUIScene.cpp)"});
    });
    return true;
}();
}  // namespace

// A new object for each call means manager_ and desktop_ start empty; reusing one would append the
// RefInList entries a second time.
Json IngameUIScene::Build() {
    IngameUIScene scene;
    return scene.Document();
}

Json IngameUIScene::Document() {
    SceneNode root("UI Root");
    // 1620 is 1080 times 1.5, the aspect below which the width is kept instead of the height. A
    // 4:3 screen therefore shows 1620 across and 1215 high.
    root.With("UIRoot", {{"manualHeight", 1080}, {"manualWidth", 1620}, {"fitWidthBelowAspect", 1.5}});
    root.With("AudioSource", {{"playOnAwake", false}, {"volume", 0}});
    BuildSounds(root);
    BuildHud(root);
    BuildControls(root);
    BuildOverlays(root);
    BuildStartPopups(root);
    BuildTutorial(root);
    BuildSummary(root);
    BuildOtherSummaries(root);
    BuildLootBox(root);
    BuildPosters(root);
    BuildPause(root);
    BuildConfirmations(root);
    BuildAdCard(root);
    // The collision effect lives in the level's world, beside the interface.
    SceneNode effect("CollisionFX");
    BuildCollisionEffect(effect);

    // From here on come plain values rather than node paths: sounds, localisation keys, sprite
    // names and colours.
    manager_["_clickSound"] = "ui_click";
    manager_["_challengeCompletedSound"] = "challenge_completed";
    manager_["_ShowSummarySound"] = "show_summary";
    manager_["_StarEarnedSound"] = "star_earned";
    manager_["_weakScoreSound"] = "weak_score";
    manager_["_goodScoreSound"] = "good_score";
    manager_["_collisionSound"] = "collision";
    manager_["_lootPalletUnlockedSound"] = "loot_pallet_unlocked";
    manager_["_activeCameraButtons"] = {"camera_iso", "camera_top", "camera_first_person"};
    manager_["_inactiveCameraButtons"] = {"camera_iso", "camera_top", "camera_first_person"};
    // Indexed by challenge id, like the hard names and the icons below, so the three lists must
    // keep the same order: index 4 is the snowball in each of them.
    manager_["_challengeEasyNames"] = {"ChallengeName1Label",         "ChallengeName2Label",
                                       "ChallengeName3Label",         "ChallengeName4Label",
                                       "ChallengeSnowballSmallLabel", "ChallengeNutcrackersLabel",
                                       "ChallengeXmasLettersLabel",   "ChallengeXmasPosterLabel"};
    // Indexes 2, 3 and 5 repeat the easy name; letters, time and snowball have a hard wording of
    // their own.
    manager_["_challengeHardNames"] = {"ChallengeName1HardLabel",   "ChallengeName2HardLabel", "ChallengeName3Label",
                                       "ChallengeName4Label",       "ChallengeSnowballBigLabel",
                                       "ChallengeNutcrackersLabel", "ChallengeXmasLettersHardLabel"};
    manager_["_challengeIconSprites"] = {"letter", "timer", "crash", "poster", "snowball", "nutcracker", "letter", "poster"};
    // Written on the light cards: dark enough to read at 4.5:1.
    manager_["_challengesCompleted"] = kGrey;
    manager_["_easyColor"] = kGreen;
    manager_["_normalColor"] = kBlue;
    manager_["_hardColor"] = kRed;
    manager_["_challengesNotCompleted"] = kInk;
    manager_["_lettersNotCollectedColor"] = kWhite;
    manager_["_baseIconColor"] = kWhite;
    manager_["_isUsingOnlineFeatures"] = true;
    // Attached after the builders, once they have filled manager_ with their paths.
    root.With("UIManager", manager_);
    // Must equal the name given to the root node above; Call addresses its delegates to the same
    // name.
    desktop_["_uiManager"] = "UI Root";
    root.With("DesktopControls", desktop_);
    root.With("MouseDownTouch");
    // Two top-level objects: the effect is a sibling of the root, so the interface's layout does
    // not apply to it.
    return Json{{"objects", Json::array({root.ToJson(), effect.ToJson()})}};
}

// Neither source plays on awake, and the music also starts at volume 0, so both stay silent until
// they are started from elsewhere.
void IngameUIScene::BuildSounds(SceneNode& root) {
    SceneNode& music = root.Child("Music");
    music.With("AudioSource", {{"clip", "music_level_1"}, {"loop", true}, {"playOnAwake", false}, {"volume", 0}});
    Ref("BgMusicPlayer", music);
    SceneNode& counting = root.Child("CountingSound");
    counting.With("AudioSource", {{"clip", "counting"}, {"loop", true}, {"playOnAwake", false}});
    Ref("_countingSoundSource", counting);
}

// ================= widgets

SceneNode& IngameUIScene::Sprite(SceneNode& n, const std::string& sprite, float w, float h, const char* color,
                                 int depth) {
    return SceneWidgets::Sprite(n, sprite, w, h, color, depth);
}

SceneNode& IngameUIScene::Panel(SceneNode& n, float w, float h, const char* color, int depth) {
    return SceneWidgets::Sliced(n, "panel", w, h, color, depth);
}

// SceneWidgets::Label has already added the UILabel; the second With puts alignment and overflow
// on that same component. Other helpers here extend their widgets in the same way.
SceneNode& IngameUIScene::Label(SceneNode& n, float w, float h, float size, const char* color, int depth,
                                int alignment) {
    return SceneWidgets::Label(n, w, h, size, color, depth)
        .With("UILabel", {{"alignment", alignment}, {"overflow", 0}});
}

// With an empty key the label gets no UILocalize, which suits text that is set directly, such as
// numbers.
SceneNode& IngameUIScene::Text(SceneNode& parent, const std::string& name, const std::string& key, float w, float h,
                               float size, const char* color, int depth, int alignment) {
    SceneNode& n = parent.Child(name);
    Label(n, w, h, size, color, depth, alignment);
    if (!key.empty()) n.With("UILocalize", {{"key", key}});
    return n;
}

// At 5000 units square it reaches well past the edges of a view 1620 to 1920 across.
SceneNode& IngameUIScene::Backdrop(SceneNode& parent, const char* color, int depth) {
    SceneNode& n = parent.Child("Backdrop");
    // Takes the touches so nothing behind a dialogue reacts.
    return Sprite(n, "white", 5000, 5000, color, depth).With("UISprite", {{"raycastTarget", true}});
}

// Uses four depths, from depth - 1 for the shadow to depth + 2 for the caption, so neighbours that
// overlap it must stay out of that range. The icon and the caption are each optional, and either
// one alone is centred.
SceneNode& IngameUIScene::Button(SceneNode& parent, const std::string& name, float w, float h, const char* color,
                                 int depth, const std::string& icon, const std::string& captionKey) {
    SceneNode& b = SceneWidgets::Sliced(parent.Child(name), "button", w, h, color, depth);
    b.With("UIButton");
    // The caption also decides the desktop key, so changing a button's caption key can change
    // which key presses it.
    if (const int keys = KeysOfCaption(captionKey)) Answers(b, keys);
    SceneWidgets::Sliced(b.Child("Shadow").At(0, -8), "button_shadow", w + 8, h + 8, "#00000066", depth - 1);
    const bool both = !icon.empty() && !captionKey.empty();
    if (!icon.empty()) {
        // Beside a caption the icon moves to the left end: on a 400 by 120 button its centre is at
        // -134 and it covers about -171 to -97.
        SceneNode& i = b.Child("Icon").At(both ? -w / 2 + h * 0.55f : 0, 0);
        Sprite(i, icon, h * 0.62f, h * 0.62f, kWhite, depth + 1);
    }
    if (!captionKey.empty()) {
        // Leaves room for the icon: on the same 400 by 120 button the text is 262 wide and centred
        // at 60, so it runs from -71 to 191, clear of the icon and inside the right edge. Without
        // an icon it keeps 20 units free on each side.
        const float textWidth = both ? w - h * 1.15f : w - 40;
        SceneNode& caption = Text(b, "Label", captionKey, textWidth, h * 0.7f, h * 0.36f, kWhite, depth + 2);
        caption.At(both ? h * 0.5f : 0, 2);
        caption.With("UILabel", {{"effect", 1}, {"effectColor", "#00000059"}, {"effectDistance", {0, -3}}});
    }
    return b;
}

// Has no caption and so gets no desktop key by itself. It uses depth and depth + 1.
SceneNode& IngameUIScene::RoundButton(SceneNode& parent, const std::string& name, float size, const char* color,
                                      int depth, const std::string& icon) {
    SceneNode& b = parent.Child(name);
    Sprite(b, "round_button", size, size, color, depth).With("UIButton");
    if (!icon.empty()) Sprite(b.Child("Icon"), icon, size * 0.56f, size * 0.56f, kWhite, depth + 1);
    return b;
}

Json IngameUIScene::CallOn(const std::string& target, const std::string& component, const std::string& method,
                           const Json& argument) {
    return SceneWidgets::Call(target, component, method, argument);
}

// Shorthand for the usual case, a method of the UIManager on the root.
Json IngameUIScene::Call(const std::string& method, const Json& argument) {
    return CallOn("UI Root", "UIManager", method, argument);
}

void IngameUIScene::OnClick(SceneNode& button, const Json& delegates) { SceneWidgets::OnClick(button, delegates); }

SceneNode& IngameUIScene::Answers(SceneNode& button, int keys) { return SceneWidgets::Answers(button, keys); }

// For controls that act while held: the press starts the action and the release ends it, so both
// methods have to be given.
void IngameUIScene::OnHold(SceneNode& button, const std::string& press, const std::string& release) {
    button.With("UIButton", {{"onPress", {Call(press)}}, {"onRelease", {Call(release)}}});
}

// ================= heads-up display

void IngameUIScene::BuildHud(SceneNode& root) {
    SceneNode& hud = root.Child("HUD");
    hud.With("UIPanel", {{"depth", 0}});

    SceneNode& corner = hud.Child("TopLeft");
    // The side picks the corner, here left and top, and the offset moves inwards from it: 100
    // right and 95 down.
    corner.With("ScreenCornerAnchor", {{"side", {-1, 1}}, {"offset", {100, -95}}});
    BuildCounters(corner);

    SceneNode& top = hud.Child("TopCenter");
    top.With("ScreenCornerAnchor", {{"side", {0, 1}}, {"offset", {0, -80}}});
    SceneNode& timer = top.Child("Timer");
    Panel(timer, 300, 110, kPill, 1);
    Ref("_timer", timer);
    Sprite(timer.Child("Icon").At(-95, 0), "timer", 64, 64, kYellow, 2);
    SceneNode& timerLabel = timer.Child("TimerLabel").At(30, 2);
    Label(timerLabel, 190, 90, 64, kWhite, 3).With("UILabel", {{"text", "00:00"}});
    Ref("TimerLabel", timerLabel);

    SceneNode& mirror = hud.Child("MirrorOverlay").Hidden();
    mirror.With("UISprite", {{"spriteName", "panel_frame"}, {"type", 1}, {"width", 500}, {"height", 230},
                             {"color", kYellow}, {"depth", 5}});
    mirror.With("MirrorOverlayFrame");
    // One node serves both fields, so hiding it through either of them hides the frame for both.
    Ref("_mirrorOverlay", mirror);
    Ref("_mirrorObject", mirror);

    SceneNode& winter = hud.Child("WinterDecor").Hidden();
    // Same anchor as the timer, so the flakes flank it: the pill ends 150 from the centre and each
    // 70-wide flake begins at 165.
    winter.With("ScreenCornerAnchor", {{"side", {0, 1}}, {"offset", {0, -80}}});
    Sprite(winter.Child("FlakeLeft").At(-200, 0), "shine", 70, 70, "#CFEAFF", 0);
    Sprite(winter.Child("FlakeRight").At(200, 0), "shine", 70, 70, "#CFEAFF", 0);
    // Added to a list rather than set as a single reference, so further winter objects can join
    // it.
    RefInList("_winterObjectsToEnable", winter);
}

// Each counter is a round icon that folds its pill of numbers away when tapped.
void IngameUIScene::BuildCounters(SceneNode& corner) {
    // One row of the table below; y is the row's offset from the corner, toggle the UIManager
    // method a tap calls, and openX where the pill's left edge sits when unfolded.
    struct Counter {
        const char* name;
        const char* icon;
        const char* color;
        float y;
        const char* toggle;
        float openX;
    };
    // Rows are 140 apart and the buttons 124 across, which leaves a gap of 16 between them.
    const Counter counters[] = {{"PalletsCounter", "pallet", kOrange, 0, "ToggleBoxesCount", 62.7f},
                                {"LettersCounter", "letter", kBlue, -140, "ToggleFORKCount", 60.1f},
                                {"CrashesCounter", "crash", kRed, -280, "ToggleCrashesCount", 55}};
    for (const Counter& c : counters) {
        SceneNode& counter = corner.Child(c.name).At(0, c.y);
        // The pill node is itself the number label, with its pivot at the middle of its left edge.
        // The button reaches 62 from the centre, so the pill starts about where the button ends.
        SceneNode& pill = counter.Child("Pill").At(c.openX, 0);
        pill.With("UILabel", {{"width", 260}, {"height", 100}, {"pivot", {0, 0.5}}, {"fontSize", 58}, {"color", kWhite},
                              {"depth", 3}, {"text", "0"}});
        // A 270-wide panel centred on the 260-wide label, so it shows 5 units beyond the text area
        // at each end.
        Panel(pill.Child("Background").At(130, 0), 270, 104, kPill, 1);
        SceneNode& button = RoundButton(counter, "Toggle", 124, c.color, 4, c.icon);
        OnClick(button, Call(c.toggle));
        // Each counter is wired to its own fields by name, so renaming one in the table means
        // changing the comparison here too; a name that matches neither test is treated as the
        // crashes counter.
        if (std::string(c.name) == "PalletsCounter") {
            Ref("_boxesCounter", counter);
            Ref("_uiPallets", counter);
            Ref("_palletsDeliveryStatusLabel", pill);
            // The mini-games count a ball or pins here: their pictures cover the pallet's.
            SceneNode& ball = button.Child("BasketballIcon").Hidden();
            // The toggle's own icon is drawn at depth 5, so a disc at 6 hides it and the picture
            // goes on top at 7 and 8.
            Sprite(ball.Child("Disc"), "round_button", 124, 124, c.color, 6);
            Sprite(ball.Child("Ball"), "circle", 72, 72, "#E8772E", 7);
            Sprite(ball.Child("Seam"), "white", 72, 5, "#3A1C08", 8);
            Sprite(ball.Child("SeamUp"), "white", 5, 72, "#3A1C08", 8);
            Ref("_basketballIcon", ball);
            SceneNode& pin = button.Child("BowlingPinIcon").Hidden();
            Sprite(pin.Child("Disc"), "round_button", 124, 124, c.color, 6);
            Sprite(pin.Child("Body").At(0, -8), "circle", 44, 62, kWhite, 7);
            Sprite(pin.Child("Head").At(0, 30), "circle", 28, 28, kWhite, 7);
            Sprite(pin.Child("Stripe").At(0, 12), "white", 26, 6, kRed, 8);
            Ref("_bowlingPinIcon", pin);
        } else if (std::string(c.name) == "LettersCounter") {
            Ref("_forkCounter", counter);
            Ref("_uiFork", counter);
            Ref("_ForkUICountLabel", pill);
            pill.With("UILabel", {{"text", ""}});
            const char* letters[] = {"F", "O", "R", "K"};
            // Runs parallel to letters: the same index gives a letter and its field.
            const char* fields[] = {"_F", "_O", "_R", "_K"};
            // 46 apart, so the fourth letter sits where the winter S goes.
            SceneNode& row = pill.Child("Letters").At(62, 0);
            for (int i = 0; i < 4; ++i) {
                SceneNode& letter = row.Child(letters[i]).At(46.0f * static_cast<float>(i), 0);
                // Each letter starts at a quarter of full alpha. The centres fall at 62, 108, 154
                // and 200 within the pill, and the last letter ends at 228 of its 260 width.
                Label(letter, 56, 90, 60, kWhite, 4).With("UILabel", {{"text", letters[i]}, {"alpha", 0.25f}});
                Ref(fields[i], letter);
            }
        } else {
            Ref("_crahsesCounter", counter);
            Ref("_uiCrashes", counter);
            Ref("_CrashesUICountLabel", pill);
            // A strip from 42 to 50 below the centre, just inside the lower edge of the 104-high
            // panel, at depth 2 between the panel and the number. It hangs on the counter rather
            // than on the pill, so it does not follow the pill and needs a reference of its own.
            SceneNode& accent = counter.Child("Accent").At(c.openX, -46);
            accent.With("UISprite", {{"spriteName", "white"}, {"width", 260}, {"height", 8}, {"pivot", {0, 0.5}},
                                     {"color", kRed}, {"depth", 2}});
            Ref("_CrashesUICountLabelAdditionalBg", accent);
        }
    }
}
