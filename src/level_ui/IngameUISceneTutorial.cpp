// The interface scene's tutorial: the warehouse manager who slides in from
// the right, the backdrop behind the talk, and one speech bubble per
// dialogue, with its answers or a button to go on. The manager is the same
// 3D worker who greets the player in the menu, seen by a camera of his own
// into a picture; the talk stays in the middle of the screen, clear of the
// controls, and a dialogue that explains a control rings that control.
#include <map>

#include "forklift/DriverModel.h"
#include "level_ui/IngameUIScene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/graphics/Assets3D.h"

using namespace HouseStyle;

namespace {
constexpr int kDialogues = 15;
constexpr const char* kPicture = "tutorial_manager";
constexpr int kPictureWidth = 300, kPictureHeight = 400;

// The manager's stage, placed far below the warehouse by the interface: the
// worker standing (his origin at his hips) and a camera on his upper body.
Json ManagerStage() {
    Json rig = DriverModel::Rig("Manager", true);
    rig["name"] = "Manager";
    for (Json& component : rig["components"]) {
        if (component.is_object() && component.value("type", "") == "CustomizationComponent") {
            component["fields"]["_isManager"] = true;
        }
    }
    Json camera = {{"name", "ManagerCamera"},
                   {"position", {0, 0.35, 2.4}},
                   {"rotation", {0, 180, 0}},
                   {"components",
                    {{{"type", "Camera"},
                      {"fields",
                       {{"fieldOfView", 30},
                        {"nearClipPlane", 0.1},
                        {"farClipPlane", 10},
                        {"clearFlags", 2},
                        {"backgroundColor", {0, 0, 0, 0}},
                        {"targetTexture", std::string("rt:") + kPicture}}}}}}};
    return {{"name", "TalkingManagerStage"}, {"children", {rig, camera}}};
}

const bool kStageRegistered = [] {
    PrefabLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "TalkingManagerStage") return std::nullopt;
        return Result<SceneSource>(SceneSource{ManagerStage(), "prefab TalkingManagerStage (src/level_ui/IngameUISceneTutorial.cpp)"});
    });
    return true;
}();
}  // namespace

void IngameUIScene::BuildTutorial(SceneNode& root) {
    SceneNode& backdropHolder = root.Child("TutorialBackdrop").Hidden();
    backdropHolder.With("UIPanel", {{"depth", 14}});
    SceneNode& backdrop = backdropHolder.Child("CameraBg").Hidden();
    Sprite(backdrop, "white", 5000, 5000, "#06101A73", 0).With("UISprite", {{"raycastTarget", true}});
    Ref("_cameraBg", backdrop);

    SceneNode& manager = root.Child("TalkingManager").Hidden();
    manager.With("UIPanel", {{"depth", 15}});
    Ref("_talkingManager", manager);
    // The rig puts the manager's slide positions in the upper left: he comes
    // in from beyond the right edge and stops beside his bubble, above the
    // forklift in the middle of the screen and clear of the controls.
    SceneNode& rig = manager.Child("Rig").At(-830, 1163);
    SceneNode& model = rig.Child("Model").At(2000, -903, 929);
    BuildTalkingManager(model);
    Ref("_talkingManagerModel", model);

    // The controls each dialogue explains, ringed while it is on screen.
    // (The camera and tilt references are their button groups: the rings go
    // round the buttons in them.)
    const std::map<int, std::vector<std::pair<const char*, const char*>>> explains = {
        {3, {{"forwardButton", ""}, {"reverseButton", ""}}},
        {4, {{"_sW", ""}}},
        {6, {{"upButton", ""}, {"downButton", ""}}},
        {8, {{"cameraButton", "/ViewButton"}}},
        {10, {{"angleButton", "/TiltBack"}, {"angleButton", "/TiltForward"}}},
        {13, {{"forksCameraButton", ""}}},
        {14, {{"leftButton", ""}, {"rightButton", ""}}}};
    auto ring = [&](SceneNode& bubble, const std::pair<const char*, const char*>& control) {
        const std::string target = manager_[control.first].get<std::string>() + control.second;
        SceneNode& r = bubble.Child("Ring " + target.substr(target.rfind('/') + 1));
        r.With("UISprite", {{"spriteName", "panel_frame"}, {"type", 1}, {"color", kYellow}, {"depth", 9}});
        r.With("UIAnchor", {{"target", target},
                            {"leftOffset", -18}, {"bottomOffset", -18}, {"rightOffset", 18}, {"topOffset", 18}});
        r.With("TweenScale", {{"from", {1, 1, 1}}, {"to", {1.12, 1.12, 1}}, {"duration", 0.45}, {"style", 2}});
    };

    SceneNode& window = manager.Child("DialogueWindow").Hidden();
    Ref("_talkingManagerDialogueWindow", window);
    Json bubbles = Json::array();
    for (int id = 0; id < kDialogues; ++id) {
        SceneNode& bubble = window.Child("Dialogue" + std::to_string(id)).At(-80, 300).Hidden();
        Panel(bubble, 780, 310, kCard, 2);
        Text(bubble, "Text", "TutorialDialogue" + std::to_string(id) + "Label", 720, 150, 36, kInk, 3).At(0, 70);
        if (id == 1) {
            OnClick(Button(bubble, "Yes", 340, 100, kGreen, 4, "sound_on", "UI_Tutorial_SoundYes").At(-190, -90),
                    Call("EnableSoundAndMusic"));
            OnClick(Button(bubble, "No", 340, 100, kRed, 4, "sound_off", "UI_Tutorial_SoundNo").At(190, -90),
                    Call("DisableSoundAndMusic"));
        } else if (id == 2) {
            OnClick(Button(bubble, "Wheel", 238, 100, kBlue, 4, "controls_wheel", "UI_Settings_Wheel").At(-252, -90),
                    Call("SetControlsToWheel"));
            OnClick(Button(bubble, "Buttons", 238, 100, kBlue, 4, "controls_buttons", "UI_Settings_Buttons").At(0, -90),
                    Call("SetControlsToButtons"));
            OnClick(Button(bubble, "Slider", 238, 100, kBlue, 4, "controls_slider", "UI_Settings_Slider").At(252, -90),
                    Call("SetControlsToSlider"));
        } else {
            OnClick(Button(bubble, "Next", 300, 100, kGreen, 4, "play", "UI_Common_Next").At(230, -90),
                    Call("HidePopup", bubble.Path()));
        }
        if (auto it = explains.find(id); it != explains.end()) {
            for (const auto& control : it->second) ring(bubble, control);
        }
        bubbles.push_back(bubble.Path());
    }
    // The manager's own behaviour comes with the menu; without it the
    // bubbles stay silent rather than the scene failing to load.
    if (TypeRegistry::Find("ManagerTalking")) manager.With("ManagerTalking", {{"_dialogues", bubbles}});
}

// The manager's picture: the 3D worker drawn by his stage's camera, standing
// on a soft shadow.
void IngameUIScene::BuildTalkingManager(SceneNode& model) {
    TextureAssets::RenderTarget(kPicture, kPictureWidth * 2, kPictureHeight * 2);
    Sprite(model.Child("Shadow").At(0, -kPictureHeight / 2 + 10), "circle", 260, 50, "#00000055", 1);
    model.Child("Picture").With("UITexture", {{"texture", std::string("rt:") + kPicture},
                                              {"width", kPictureWidth},
                                              {"height", kPictureHeight},
                                              {"depth", 2}});
}
