// The interface scene's tutorial: the warehouse manager who slides in from
// the right, the backdrop behind the talk, and one speech bubble per
// dialogue, with its answers or a button to go on.
#include "level_ui/IngameUIScene.h"

namespace {
constexpr int kDialogues = 15;
}  // namespace

void IngameUIScene::BuildTutorial(UiSceneNode& root) {
    UiSceneNode& backdropHolder = root.Child("TutorialBackdrop").Hidden();
    backdropHolder.With("UIPanel", {{"depth", 14}});
    UiSceneNode& backdrop = backdropHolder.Child("CameraBg").Hidden();
    Sprite(backdrop, "white", 5000, 5000, "#06101A8C", 0).With("UISprite", {{"raycastTarget", true}});
    Ref("_cameraBg", backdrop);

    UiSceneNode& manager = root.Child("TalkingManager").Hidden();
    manager.With("UIPanel", {{"depth", 15}});
    Ref("_talkingManager", manager);
    // The rig puts the manager's slide positions at the lower left of the screen.
    UiSceneNode& rig = manager.Child("Rig").At(-900, 520);
    UiSceneNode& model = rig.Child("Model").At(2000, -903, 929);
    BuildTalkingManager(model);
    Ref("_talkingManagerModel", model);

    UiSceneNode& window = manager.Child("DialogueWindow").Hidden();
    Ref("_talkingManagerDialogueWindow", window);
    Json bubbles = Json::array();
    for (int id = 0; id < kDialogues; ++id) {
        UiSceneNode& bubble = window.Child("Dialogue" + std::to_string(id)).At(220, -250).Hidden();
        Panel(bubble, 1140, 360, kCard, 2);
        Text(bubble, "Text", "TutorialDialogue" + std::to_string(id) + "Label", 1080, 200, 44, kInk, 3).At(0, 50);
        if (id == 1) {
            OnClick(Button(bubble, "Yes", 420, 130, kGreen, 4, "sound_on", "UI_Tutorial_SoundYes").At(-230, -105),
                    Call("EnableSoundAndMusic"));
            OnClick(Button(bubble, "No", 420, 130, kRed, 4, "sound_off", "UI_Tutorial_SoundNo").At(230, -105),
                    Call("DisableSoundAndMusic"));
        } else if (id == 2) {
            OnClick(Button(bubble, "Wheel", 340, 130, kBlue, 4, "controls_wheel", "UI_Settings_Wheel").At(-370, -105),
                    Call("SetControlsToWheel"));
            OnClick(Button(bubble, "Buttons", 340, 130, kBlue, 4, "controls_buttons", "UI_Settings_Buttons").At(0, -105),
                    Call("SetControlsToButtons"));
            OnClick(Button(bubble, "Slider", 340, 130, kBlue, 4, "controls_slider", "UI_Settings_Slider").At(370, -105),
                    Call("SetControlsToSlider"));
        } else {
            OnClick(Button(bubble, "Next", 360, 130, kGreen, 4, "play", "UI_Common_Next").At(360, -105),
                    Call("HidePopup", bubble.Path()));
        }
        bubbles.push_back(bubble.Path());
    }
    // The manager's own behaviour comes with the menu; without it the
    // bubbles stay silent rather than the scene failing to load.
    if (TypeRegistry::Find("ManagerTalking")) manager.With("ManagerTalking", {{"_dialogues", bubbles}});
}

// A friendly foreman drawn from the interface's shapes: hard hat, face,
// high-visibility vest.
void IngameUIScene::BuildTalkingManager(UiSceneNode& model) {
    Sprite(model.Child("Shadow").At(0, -250), "circle", 300, 60, "#00000055", 1);
    UiSceneNode& body = model.Child("Body").At(0, -110);
    Panel(body, 300, 300, kOrange, 2);
    Sprite(body.Child("StripeLeft").At(-70, 0), "white", 26, 290, "#F4F1E8", 3);
    Sprite(body.Child("StripeRight").At(70, 0), "white", 26, 290, "#F4F1E8", 3);
    Sprite(body.Child("Belt").At(0, -40), "white", 290, 22, "#F4F1E8", 3);
    UiSceneNode& head = model.Child("Head").At(0, 110);
    Sprite(head, "circle", 200, 200, "#F1C27D", 4);
    Sprite(head.Child("EyeLeft").At(-40, 10), "circle", 26, 30, "#2B2B2B", 5);
    Sprite(head.Child("EyeRight").At(40, 10), "circle", 26, 30, "#2B2B2B", 5);
    Sprite(head.Child("Smile").At(0, -45), "circle", 70, 22, "#A0522D", 5);
    Sprite(head.Child("Moustache").At(0, -22), "circle", 90, 22, "#6D4C41", 6);
    UiSceneNode& hat = model.Child("HardHat").At(0, 185);
    Sprite(hat, "circle", 230, 120, kYellow, 6);
    Sprite(hat.Child("Brim").At(0, -40), "button", 270, 34, "#D99E10", 7);
}
