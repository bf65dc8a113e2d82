// The driving controls of the interface scene: steering bottom left, pedals,
// forks and tilt bottom right, pause and the camera buttons top right.
#include "level_ui/IngameUIScene.h"

using namespace HouseStyle;

// The tree starts hidden at its root, so the corners below stay out of sight until the node
// registered as _forkliftControls is shown. Each corner node is made and anchored first; the
// helpers then place their buttons relative to the corner they are given.
void IngameUIScene::BuildControls(SceneNode& root) {
    SceneNode& controls = root.Child("ForkliftControls").Hidden();
    controls.With("UIPanel", {{"depth", 2}});
    Ref("_forkliftControls", controls);
    SceneNode& buttons = controls.Child("OnScreenButtons");
    Ref("OnScreenButtons", buttons);

    SceneNode& left = buttons.Child("BottomLeft");
    // side picks the corner and offset moves inward from it, so their signs oppose each other:
    // {-1, -1} goes with {270, 250}. The bottom right has no offset, so the coordinates in
    // BuildRightHand are distances from the screen's corner itself.
    left.With("ScreenCornerAnchor", {{"side", {-1, -1}}, {"offset", {270, 250}}});
    BuildSteering(left);
    SceneNode& right = buttons.Child("BottomRight");
    right.With("ScreenCornerAnchor", {{"side", {1, -1}}, {"offset", {0, 0}}});
    BuildRightHand(right);
    SceneNode& top = buttons.Child("TopRight");
    top.With("ScreenCornerAnchor", {{"side", {1, 1}}, {"offset", {-95, -95}}});
    BuildCameraButtons(top);
    Ref("_rightBar", top);

    // A second forward tilt button with the same call as TiltForward in BuildRightHand. Its own
    // group and anchor let it show without that pair, whose buttons stand at x -170 and -345; -510
    // at the same height 470 is the next place in the row.
    SceneNode& front = buttons.Child("FrontTilt").Hidden();
    front.With("ScreenCornerAnchor", {{"side", {1, -1}}, {"offset", {-510, 470}}});
    OnClick(RoundButton(front, "Button", 130, kBlue, 4, "tilt_forward"), Call("ToggleRotationFront"));
    Ref("_additionalFrontRotationButton", front);
}

// Three steering sets share this corner. Arrows and wheel are both built shown and cover each
// other (the wheel spans -215 to 215, the left arrow -215 to -15), so the lists they are entered
// in have to be used to leave one set on.
void IngameUIScene::BuildSteering(SceneNode& corner) {
    SceneNode& arrows = corner.Child("ArrowControls");
    RefInList("_arrowControls", arrows);
    SceneNode& leftButton = Button(arrows, "LeftButton", 200, 200, kPill, 4, "arrow_left", "");
    leftButton.At(-115, -20);
    OnHold(leftButton, "PressLeft", "ReleaseLeft");
    Ref("leftButton", leftButton);
    SceneNode& rightButton = Button(arrows, "RightButton", 200, 200, kPill, 4, "arrow_right", "");
    rightButton.At(125, -20);
    OnHold(rightButton, "PressRight", "ReleaseRight");
    Ref("rightButton", rightButton);

    SceneNode& wheelGroup = corner.Child("WheelControls");
    RefInList("_steeringWheelControls", wheelGroup);
    SceneNode& wheel = wheelGroup.Child("SteeringWheel");
    Sprite(wheel, "steering_wheel", 430, 430, kWhite, 4).With("UISprite", {{"raycastTarget", true}});
    wheel.With("SteeringWheel", {{"maxAngle", 360}});
    Ref("_sW", wheel);

    SceneNode& sliderGroup = corner.Child("SliderControls").Hidden();
    RefInList("_sliderControls", sliderGroup);
    SceneNode& track = sliderGroup.Child("Slider").At(0, -40);
    track.With("UISprite", {{"spriteName", "progress_bg"}, {"type", 1}, {"width", 480}, {"height", 130},
                            {"color", kPill}, {"depth", 4}});
    // The thumb is given as a path before the Knob child exists, so the name in this string must
    // match the child made below. The value 0.5 rests the knob in the middle, between full left
    // and full right.
    track.With("UISlider", {{"thumb", track.Path() + "/Knob"}, {"value", 0.5}});
    OnHold(track, "PressLeftRightSlider", "ReleaseLeftRightSlider");
    Sprite(track.Child("Knob"), "slider_knob", 120, 120, kWhite, 5);
}

// Both pedals stand on one line although their sizes differ: 200 - 300 / 2 and 180 - 260 / 2 both
// put the lower edge at 50. Change a height and its y has to follow.
void IngameUIScene::BuildRightHand(SceneNode& corner) {
    SceneNode& forward = corner.Child("ForwardButton").At(-170, 200);
    Sprite(forward, "pedal_forward", 200, 300, kWhite, 4).With("UIButton");
    OnHold(forward, "PressForward", "ReleaseForward");
    forward.With("PedalTravel", {{"_uiManager", "UI Root"}});
    forward.With("ForwardButton");
    Ref("forwardButton", forward);

    SceneNode& reverse = corner.Child("ReverseButton").At(-390, 180);
    Sprite(reverse, "pedal_brake", 180, 260, kWhite, 4).With("UIButton");
    OnHold(reverse, "PressBrake", "ReleaseBrake");
    reverse.With("PedalTravel", {{"_uiManager", "UI Root"}, {"reverse", true}});
    Ref("reverseButton", reverse);

    SceneNode& up = Button(corner, "UpButton", 170, 170, kPill, 4, "forks_up", "");
    up.At(-630, 270);
    OnHold(up, "PressUp", "ReleaseUp");
    Ref("upButton", up);
    SceneNode& down = Button(corner, "DownButton", 170, 170, kPill, 4, "forks_down", "");
    down.At(-630, 85);
    OnHold(down, "PressDown", "ReleaseDown");
    Ref("downButton", down);

    SceneNode& tilt = corner.Child("AngleButtons").At(-170, 470);
    Ref("angleButton", tilt);
    SceneNode& back = RoundButton(tilt, "TiltBack", 140, kBlue, 4, "tilt_back");
    OnClick(back, Call("ToggleRotation"));
    Key("tiltBackButton", back);
    SceneNode& forth = RoundButton(tilt, "TiltForward", 140, kBlue, 4, "tilt_forward");
    forth.At(-175, 0);
    OnClick(forth, Call("ToggleRotationFront"));
    Key("tiltForwardButton", forth);
}

void IngameUIScene::BuildCameraButtons(SceneNode& corner) {
    SceneNode& pause = RoundButton(corner, "PauseButton", 130, kPill, 4, "pause");
    OnClick(pause, Call("TogglePauseWidget"));
    Ref("_pauseButton", pause);
    Key("pauseButton", pause);

    SceneNode& camera = corner.Child("CameraButtons").At(0, -165);
    Ref("cameraButton", camera);
    SceneNode& view = RoundButton(camera, "ViewButton", 130, kPill, 4, "camera_iso");
    OnClick(view, Call("ToggleCamerasWidget"));
    // Written straight into manager_ because the icon is a child that RoundButton makes and no
    // variable here holds. The path depends on that child being called Icon.
    manager_["_isoCameraButtonIcon"] = view.Path() + "/Icon";
    Key("cameraViewButton", view);
    // Positions here are relative to the camera group, itself 165 below the pause button. A y of
    // 170 therefore lifts the two turn buttons to 5, level with pause.
    SceneNode& turnLeft = RoundButton(camera, "TurnLeft", 120, kPill, 4, "camera_rotate_left");
    turnLeft.At(-480, 170);
    OnClick(turnLeft, Call("SetCameraLeft"));
    Key("cameraLeftButton", turnLeft);
    SceneNode& turnRight = RoundButton(camera, "TurnRight", 120, kPill, 4, "camera_rotate_right");
    turnRight.At(-340, 170);
    OnClick(turnRight, Call("SetCameraRight"));
    Key("cameraRightButton", turnRight);

    // The three views side by side, left of the view button; it rests out
    // of sight to the right, where closing it sends it.
    SceneNode& views = camera.Child("CamerasWidget").At(900, 0);
    Ref("camerasWidget", views);
    const struct {
        const char* name;
        const char* icon;
        const char* call;
        float x;
    } kViews[] = {{"Iso", "camera_iso", "SetCameraIso", -450},
                  {"Top", "camera_top", "SetCameraTop", -300},
                  {"FirstPerson", "camera_first_person", "SetCameraFPP", -150}};
    // At rest the leftmost view button is 900 - 450 = 450 right of the view button, while this
    // corner lies just 95 inside the screen edge. With the widget at x 0 the three stand at -450,
    // -300 and -150.
    for (const auto& v : kViews) OnClick(RoundButton(views, v.name, 120, kPill, 4, v.icon).At(v.x, 0), Call(v.call));

    SceneNode& forks = RoundButton(corner, "ForksCameraButton", 130, kPill, 4, "camera_forks");
    forks.At(0, -330);
    OnClick(forks, Call("ToggleForksCamera"));
    Ref("forksCameraButton", forks);
    Key("forksCameraKeyButton", forks);
}
