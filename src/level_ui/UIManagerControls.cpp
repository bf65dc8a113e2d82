// The in-level interface: the driving controls the forklift reads, the
// steering modes, the control groups, the forks camera and its mirror, the
// camera views, and taking and leaving the forklift.
#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "forklift/CustomizationComponent.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/SteeringWheel.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

using namespace InterfaceBits;

// Registers a member under its own spelling, so the reflected name follows a rename. Both macros
// expect a TypeBuilder called t in scope.
#define FIELD(name) t.field(#name, &UIManager::name)
#define OP(name) t.op(#name, &UIManager::name)

void UIManager::ReflectControls(TypeBuilder<UIManager>& t) {
    FIELD(_forwardPressed), FIELD(_brakePressed), FIELD(_leftPressed), FIELD(_rightPressed);
    FIELD(_leftRightSliderPressed), FIELD(_upPressed), FIELD(_downPressed), FIELD(_touchingControls);
    FIELD(_steeringWheelControl), FIELD(_buttonControl), FIELD(_sliderControl), FIELD(_forksCameraWasOn);
    FIELD(_autoHideTime), FIELD(_forwardButtonSlider), FIELD(_reverseButtonSlider), FIELD(_leftRightButtonSlider);
    FIELD(_steeringWheelInput), FIELD(_steeringWheelTouching), FIELD(_arrowControls), FIELD(_steeringWheelControls);
    FIELD(_sliderControls), FIELD(forwardButton), FIELD(reverseButton), FIELD(leftButton), FIELD(rightButton);
    FIELD(upButton), FIELD(downButton), FIELD(angleButton), FIELD(forksCameraButton), FIELD(cameraButton);
    FIELD(_additionalFrontRotationButton), FIELD(_sW), FIELD(_forkliftControls), FIELD(OnScreenButtons);
    FIELD(camerasWidget), FIELD(_activeCameraButtons), FIELD(_inactiveCameraButtons), FIELD(_isoCameraButtonIcon);
    FIELD(_ControlsButtonsIcon), FIELD(_ControlsWheelIcon), FIELD(_ControlsSliderIcon);
    FIELD(_ControlsNormalSensitivityIcon), FIELD(_ControlsHiSensitivityIcon);
    // A copy of the group flags as ints, where the position is the group number that
    // EnableControls and DisableControls take.
    t.readonly("_controlGroupsEnabled", [](const UIManager& ui) {
        return std::vector<int>(ui._controlGroupsEnabled.begin(), ui._controlGroupsEnabled.end());
    });

    OP(GetControls), OP(GetForwardButtonSpeed), OP(GetReverseButtonSpeed), OP(SetForwardButtonSpeed);
    OP(SetReverseButtonSpeed), OP(ZeroButtonSliders), OP(GetLeftRightButtonTurn), OP(SetLeftRightButtonTurn);
    OP(GetSteeringWheelControl), OP(GetSteeringWheelInput), OP(SetSteeringWheelInput), OP(GetTouchingControls);
    OP(PressForward), OP(ReleaseForward), OP(PressBrake), OP(ReleaseBrake), OP(PressLeft), OP(ReleaseLeft);
    OP(PressRight), OP(ReleaseRight), OP(PressUp), OP(ReleaseUp), OP(PressDown), OP(ReleaseDown);
    OP(PressLeftRightSlider), OP(ReleaseLeftRightSlider), OP(ReleaseControls), OP(SetControlPressed);
    OP(ToggleRotation), OP(ToggleRotationFront), OP(SetWheelSteering), OP(SetButtonsSteering), OP(SetSliderSteering);
    OP(SetControlsToWheel), OP(SetControlsToButtons), OP(SetControlsToSlider), OP(ToggleSteeringWheelOn);
    OP(ToggleSteeringWheelOff), OP(SteeringToggle), OP(SetWheelNormalSensitivity), OP(SetWheelHiSensitivity);
    OP(SteeringSensitivityToggle), OP(UpdateSteeringButtons), OP(EnableControls), OP(DisableControls);
    OP(ShowAllControls), OP(HideAllOnScreenButtons), OP(ShowAllOnScreenButtons), OP(EnableFirstControls);
    OP(DeactivateBeforeSummary), OP(ToggleGameobject), OP(ToggleForksCamera), OP(EnableForksCamera);
    OP(DisableForksCamera), OP(SaveTemporaryElements), OP(LoadTemporaryElements), OP(SetCameraTop), OP(SetCameraFPP);
    OP(SetCameraIso), OP(SetCameraRight), OP(SetCameraLeft), OP(ToggleCamerasWidget), OP(CloseCamerasWidget);
    OP(ShowDriver), OP(AssignForkliftControl), OP(EnterForklift), OP(LeaveForklift), OP(RemoveForklift);
    OP(TurnOnForkliftControls), OP(TurnOffForkliftControls);
}

// ================= what the forklift reads

bool UIManager::GetControls(const std::string& id) const { return CurrentDriveInput().Pressed(id); }

// Slider values are held within 0 to 1: 1.4 is stored as 1 and -0.2 as 0.
void UIManager::SetForwardButtonSpeed(float value) { _forwardButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetReverseButtonSpeed(float value) { _reverseButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetLeftRightButtonTurn(float _value) { _leftRightButtonSlider = Mathf::Clamp01(_value); }

void UIManager::ZeroButtonSliders() {
    _forwardButtonSlider = 0;
    _reverseButtonSlider = 0;
}

// When there is a wheel object its own input counts; the stored value is used when there is none.
float UIManager::GetSteeringWheelInput() const { return _sW ? _sW->GetInput() : _steeringWheelInput; }

// Automation and tests hold the wheel at an input, as a hand would; 0 lets go.
void UIManager::SetSteeringWheelInput(float value) {
    // An input of 1.7 becomes 1. The value is stored even without a wheel, since
    // GetSteeringWheelInput then returns it.
    _steeringWheelInput = Mathf::Clamp(value, -1.0f, 1.0f);
    if (!_sW) return;
    _sW->HoldAt(_steeringWheelInput);
    // The hold is first moved to 0 and then ended, so the wheel is not let go while still held at
    // the old input.
    if (_steeringWheelInput == 0) _sW->LetGoOfHold();
}

// ================= button handlers: presses wait while the controls are locked

void UIManager::PressForward() {
    // The lock stops presses but not releases. A finger lifted while the controls are locked still
    // clears its flag, so no button stays stuck when the lock ends.
    if (!_controlsLocked) _forwardPressed = true;
}
void UIManager::ReleaseForward() { _forwardPressed = false; }
void UIManager::PressBrake() {
    if (!_controlsLocked) _brakePressed = true;
}
void UIManager::ReleaseBrake() { _brakePressed = false; }

void UIManager::PressLeft() {
    if (_controlsLocked) return;
    _leftPressed = true;
    // Left and right exclude each other, and the later press wins. Releasing it does not bring the
    // earlier one back, even if that button is still held.
    _rightPressed = false;
}
void UIManager::ReleaseLeft() { _leftPressed = false; }

void UIManager::PressRight() {
    if (_controlsLocked) return;
    _rightPressed = true;
    _leftPressed = false;
}
void UIManager::ReleaseRight() { _rightPressed = false; }

void UIManager::PressUp() {
    if (_controlsLocked) return;
    _upPressed = true;
    // The forks follow the same rule as steering: the newer direction cancels the other.
    _downPressed = false;
}
void UIManager::ReleaseUp() { _upPressed = false; }

void UIManager::PressDown() {
    if (_controlsLocked) return;
    _downPressed = true;
    _upPressed = false;
}
void UIManager::ReleaseDown() { _downPressed = false; }

void UIManager::PressLeftRightSlider() {
    if (!_controlsLocked) _leftRightSliderPressed = true;
}
void UIManager::ReleaseLeftRightSlider() { _leftRightSliderPressed = false; }

// Clears the flags directly, whether or not the controls are locked.
void UIManager::ReleaseControls() {
    _upPressed = _downPressed = _forwardPressed = _brakePressed = _leftPressed = _rightPressed = false;
}

void UIManager::SetControlPressed(const std::string& id, bool pressed) {
    // Maps names to the same handlers the buttons use, so a press by name also respects the lock
    // and cancels the opposite direction. A new control needs a row here to be reachable by name.
    struct Handlers {
        const char* id;
        void (UIManager::*press)();
        void (UIManager::*release)();
    };
    static const Handlers kHandlers[] = {
        {"forward", &UIManager::PressForward, &UIManager::ReleaseForward},
        {"brake", &UIManager::PressBrake, &UIManager::ReleaseBrake},
        {"left", &UIManager::PressLeft, &UIManager::ReleaseLeft},
        {"right", &UIManager::PressRight, &UIManager::ReleaseRight},
        {"up", &UIManager::PressUp, &UIManager::ReleaseUp},
        {"down", &UIManager::PressDown, &UIManager::ReleaseDown},
        {"leftRightSlider", &UIManager::PressLeftRightSlider, &UIManager::ReleaseLeftRightSlider},
    };
    for (const Handlers& h : kHandlers) {
        if (id == h.id) {
            (this->*(pressed ? h.press : h.release))();
            return;
        }
    }
    // An unknown name changes no state and just leaves a warning.
    Debug::LogWarning("UIManager.SetControlPressed: no control named '" + id + "'");
}

void UIManager::ToggleRotation() {
    if (!_controlsLocked && _fController) _fController->ToggleRotation();
}

void UIManager::ToggleRotationFront() {
    if (!_controlsLocked && _fController) _fController->ToggleRotationFront();
}

// ================= steering modes (settings index 2: 0 wheel or slider, 1 buttons)

namespace {
void ShowAll(const std::vector<Ref<GameObject>>& group, bool shown) {
    for (const Ref<GameObject>& go : group) Show(go, shown);
}
}  // namespace

// Sets all three flags at once, and each caller passes true for one of them, so two modes are not
// on together. Showing the group and storing the setting are left to the caller.
void UIManager::SetSteeringMode(bool wheel, bool buttons, bool slider) {
    _steeringWheelControl = wheel;
    _buttonControl = buttons;
    _sliderControl = slider;
}

void UIManager::ShowSteeringGroupOfMode() {
    ShowAll(_arrowControls, _buttonControl);
    ShowAll(_sliderControls, _sliderControl);
    // The wheel group is the fallback: it shows when neither of the other two modes is set, even
    // if the wheel flag itself is false.
    ShowAll(_steeringWheelControls, !_buttonControl && !_sliderControl);
}

void UIManager::SetWheelSteering() {
    SetSteeringMode(true, false, false);
    ShowSteeringGroupOfMode();
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.ChangePlayerSettings(2, 0);
    // The stored sensitivity is applied again because the wheel keeps its own maximum angle. A
    // value other than 1 counts as normal, and the call then writes 0 back.
    if (profile.GetPlayerSettings(6) == 1) {
        SetWheelHiSensitivity();
    } else {
        SetWheelNormalSensitivity();
    }
}

void UIManager::SetButtonsSteering() {
    SetSteeringMode(false, true, false);
    ShowSteeringGroupOfMode();
    PlayerDataManager::Instance()->ChangePlayerSettings(2, 1);
}

void UIManager::SetSliderSteering() {
    SetSteeringMode(false, false, true);
    ShowSteeringGroupOfMode();
    // Stores the same 0 as the wheel, so the setting alone cannot tell the two apart;
    // _sliderControl does that while the level runs.
    PlayerDataManager::Instance()->ChangePlayerSettings(2, 0);
}

// The tutorial's question: the group appears once steering is switched on.
void UIManager::SetControlsToWheel() {
    // Sets the mode and stores it but shows no group. EnableControls(0) later picks the group from
    // these flags.
    SetSteeringMode(true, false, false);
    PlayerDataManager::Instance()->ChangePlayerSettings(2, 0);
    HidePopup(nullptr);
}

void UIManager::SetControlsToButtons() {
    SetSteeringMode(false, true, false);
    PlayerDataManager::Instance()->ChangePlayerSettings(2, 1);
    HidePopup(nullptr);
}

void UIManager::SetControlsToSlider() {
    SetSteeringMode(false, false, true);
    PlayerDataManager::Instance()->ChangePlayerSettings(2, 0);
    HidePopup(nullptr);
}

// Switches the visible groups and the wheel flag without writing the setting, unlike
// SetWheelSteering.
void UIManager::ToggleSteeringWheelOn() {
    _steeringWheelControl = true;
    ShowAll(_steeringWheelControls, true);
    ShowAll(_arrowControls, false);
    ShowAll(_sliderControls, false);
}

void UIManager::ToggleSteeringWheelOff() {
    _steeringWheelControl = false;
    ShowAll(_arrowControls, true);
    ShowAll(_steeringWheelControls, false);
}

void UIManager::SteeringToggle() {
    _settingsAreDirty = true;
    // Flips between wheel and buttons. With neither flag set, as in slider mode, the steering
    // stays as it is and the icons are just refreshed.
    if (_steeringWheelControl) {
        SetButtonsSteering();
    } else if (_buttonControl) {
        SetWheelSteering();
    }
    UpdateSteeringButtons();
}

void UIManager::SetWheelNormalSensitivity() {
    // Normal sensitivity allows twice the angle of the high one, 360 against 180. The setting is
    // stored even when there is no wheel to adjust.
    if (_sW) _sW->maxAngle = 360;
    PlayerDataManager::Instance()->ChangePlayerSettings(6, 0);
}

void UIManager::SetWheelHiSensitivity() {
    if (_sW) _sW->maxAngle = 180;
    PlayerDataManager::Instance()->ChangePlayerSettings(6, 1);
}

void UIManager::SteeringSensitivityToggle() {
    _settingsAreDirty = true;
    // Any stored value other than 0 counts as high here, so the toggle goes back to normal from
    // it.
    if (PlayerDataManager::Instance()->GetPlayerSettings(6) != 0) {
        SetWheelNormalSensitivity();
    } else {
        SetWheelHiSensitivity();
    }
    UpdateSteeringButtons();
}

void UIManager::UpdateSteeringButtons() {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    const int steering = profile.GetPlayerSettings(2);
    // The icons follow the stored settings, not the mode flags, so the setting must be written
    // before this runs. A value other than 0 or 1 leaves the icons as they were.
    if (steering == 0 || steering == 1) {
        Show(_ControlsWheelIcon, steering == 0);
        Show(_ControlsButtonsIcon, steering == 1);
        Show(_ControlsSliderIcon, false);
    }
    const int sensitivity = profile.GetPlayerSettings(6);
    if (sensitivity == 0 || sensitivity == 1) {
        Show(_ControlsNormalSensitivityIcon, sensitivity == 0);
        Show(_ControlsHiSensitivityIcon, sensitivity == 1);
    }
}

// ================= control groups (0 steering, 1 forks, 2 tilt, 3 camera, 4 drive, 5 forks camera)

void UIManager::BlinkIn(GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    // Fades the control from clear to opaque in 0.3 seconds. The start value is set to 0 before
    // the rewind, so that the rewind puts the control at fully clear whatever its alpha was.
    TweenAlpha* fade = TweenAlpha::Begin(*go, 0.3f, 1.0f, Ease::Out);
    fade->from = 0;
    fade->ResetToBeginning();
    fade->PlayForward();
}

void UIManager::EnableControls(int _id) {
    switch (_id) {
        case 0:
            // With no steering mode chosen yet there is nothing to show, and the return also keeps
            // group 0 from being marked as enabled.
            if (!_buttonControl && !_sliderControl && !_steeringWheelControl) return;
            ShowSteeringGroupOfMode();
            if (_buttonControl) {
                BlinkIn(leftButton);
                BlinkIn(rightButton);
                Debug::Log("Button Controls set");
            } else if (_sliderControl) {
                // Just the first object of the group fades in; the others were already shown by
                // ShowSteeringGroupOfMode.
                if (!_sliderControls.empty()) BlinkIn(_sliderControls[0]);
                Debug::Log("Slider Controls set");
            } else {
                if (!_steeringWheelControls.empty()) BlinkIn(_steeringWheelControls[0]);
                Debug::Log("Wheel Controls set");
            }
            break;
        case 1:
            BlinkIn(upButton);
            BlinkIn(downButton);
            break;
        case 2: BlinkIn(angleButton); break;
        case 3: BlinkIn(cameraButton); break;
        case 4:
            BlinkIn(forwardButton);
            BlinkIn(reverseButton);
            break;
        case 5: BlinkIn(forksCameraButton); break;
        // Leaves before the flag below is written, so an unknown id cannot index past the list.
        // The list needs at least six entries for ids 0 to 5.
        default: return;
    }
    _controlGroupsEnabled[static_cast<size_t>(_id)] = true;
}

void UIManager::DisableControls(int _id) {
    switch (_id) {
        // The steering parts are hidden without touching the mode flags, so EnableControls(0) can
        // bring back the same mode.
        case 0:
            Show(leftButton, false);
            Show(rightButton, false);
            ShowAll(_steeringWheelControls, false);
            ShowAll(_sliderControls, false);
            break;
        case 1:
            Show(upButton, false);
            Show(downButton, false);
            break;
        case 2: Show(angleButton, false); break;
        case 3: Show(cameraButton, false); break;
        case 4:
            Show(forwardButton, false);
            Show(reverseButton, false);
            break;
        case 5: Show(forksCameraButton, false); break;
        default: return;
    }
    _controlGroupsEnabled[static_cast<size_t>(_id)] = false;
}

void UIManager::ShowAllControls() {
    for (GameObject* go : {upButton.get(), downButton.get(), angleButton.get(), forksCameraButton.get(),
                           cameraButton.get(), forwardButton.get(), reverseButton.get()}) {
        Show(go, true);
    }
    ShowSteeringGroupOfMode();
    // DisableControls(0) hides these two buttons one by one, so showing the arrow group is not
    // enough to bring them back.
    if (_buttonControl) {
        Show(leftButton, true);
        Show(rightButton, true);
    }
    Show(OnScreenButtons, true);
    // Keeps the length of the list and sets every entry to true.
    _controlGroupsEnabled.assign(_controlGroupsEnabled.size(), true);
    ShowStartHint();
}

void UIManager::HideAllOnScreenButtons() { Show(OnScreenButtons, false); }
void UIManager::ShowAllOnScreenButtons() { Show(OnScreenButtons, true); }
void UIManager::EnableFirstControls() { EnableControls(4); }

// Takes the driving controls off the screen and stops the forklift, but keeps it assigned, so code
// that asks for _fController still finds it. The camera is locked last.
void UIManager::DeactivateBeforeSummary() {
    DisableControls(0);
    DisableControls(1);
    Show(angleButton, false);
    Show(cameraButton, false);
    DisableControls(4);
    Show(_forkliftControls, false);
    if (_fController) _fController->DeactivateControl();
    _cameraControlLocked = true;
}

// ================= temporary button panels

void UIManager::ToggleGameobject(Ref<GameObject> _go) {
    if (!_go) return;
    // The panel that toggles the forklift is not opened while the forklift controls are on screen.
    if (_go->name() == "ForkliftToggleButtons" && Shown(_forkliftControls)) return;
    // Despite the name this opens and does not close: a panel that is already up is left alone,
    // its timer included. AutoHide does the closing.
    if (_go->activeSelf()) return;
    std::vector<TweenScale*> tweens;
    if (TweenScale* own = _go->GetComponent<TweenScale>()) {
        tweens.push_back(own);
    } else if (!_go->children().empty() && _go->children().front()->GetComponent<TweenScale>()) {
        // The panel is still inactive at this point, so the search is told to include inactive
        // objects; otherwise its tweens could be missed. Children are searched when the first
        // child has a tween.
        tweens = _go->GetComponentsInChildren<TweenScale>(true);
    }
    // Stops the coroutines running on this object, an earlier AutoHide among them, so it must come
    // before the new timer is started below.
    StopAllCoroutines();
    HideAllOnScreenButtons();
    _go->SetActive(true);
    for (TweenScale* tween : tweens) {
        // Rewound on each opening, because a tween that has already played would otherwise start
        // from its end.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    StartCoroutine(AutoHide(_go));
}

// The panel is taken by value, so the coroutine holds its own reference through the wait; a C++
// reference could dangle once the caller has returned.
Coroutine UIManager::AutoHide(Ref<GameObject> panel) {
    co_await WaitForSeconds{_autoHideTime};
    // Checked again after the wait, since the panel may have gone or been closed in the meantime.
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

// ================= forks camera and the mirror

bool UIManager::ForksCameraShown() const { return _cameraForks && _cameraForks->activeSelf(); }

// Also false when there is no forklift or no driver model. Callers that take a hidden driver for
// first-person view therefore test _fController as well.
bool UIManager::DriverShown() const { return _fController && _fController->_driverModel && _fController->_driverModel->activeSelf(); }

// Sets both head cameras of the forklift at once; without a forklift it does nothing.
void UIManager::SetHeadCameras(bool head, bool rear) {
    if (!_fController) return;
    Show(_fController->_headCameraTransform, head);
    Show(_fController->_headCameraRearTransform, rear);
}

void UIManager::ToggleForksCamera() {
    // The reference is replaced only when the search finds something. If it finds nothing, the
    // camera known from before can still be switched on again.
    if (GameObject* found = GameObject::Find("CameraForks")) _cameraForks = found;
    if (_cameraForks) {
        if (_cameraForks->activeSelf()) {
            _cameraForks->SetActive(false);
            // With the driver visible, or with no forklift, the frame has nothing left to show, so
            // it goes too and the camera is forgotten.
            if (DriverShown() || !_fController) {
                Show(_mirrorOverlay, false);
                _forksCameraWasOn = false;
            } else if (_fController) {
                // First-person view: the mirror shows what is behind instead.
                Show(_mirrorOverlay, true);
                // _forksCameraWasOn is not cleared on this path, so SetCameraIso will bring the
                // forks camera back.
                Show(_fController->_headCameraRearTransform, true);
            }
        } else {
            Show(_mirrorOverlay, true);
            _cameraForks->SetActive(true);
            _forksCameraWasOn = true;
            // The forks picture and the rear view share the frame, so the rear camera goes off
            // when the forks camera comes on.
            if (_fController) Show(_fController->_headCameraRearTransform, false);
        }
    }
    // Saved on every toggle, even when no forks camera was found; the stored value is then 0.
    SaveTemporaryElements();
}

void UIManager::EnableForksCamera() {
    if (!_cameraForks) return;
    _cameraForks->SetActive(true);
    Show(_mirrorOverlay, true);
    _forksCameraWasOn = true;
}

// Unlike ToggleForksCamera this neither saves nor clears _forksCameraWasOn, so a later
// SetCameraIso can still turn the camera on again.
void UIManager::DisableForksCamera() {
    if (!_cameraForks) return;
    _cameraForks->SetActive(false);
    if (DriverShown() || !_fController) {
        Show(_mirrorOverlay, false);
    } else {
        // In first-person view the frame stays and changes over to the rear camera.
        Show(_mirrorOverlay, true);
        Show(_fController->_headCameraRearTransform, true);
    }
}

void UIManager::SaveTemporaryElements() {
    PlayerPrefs::SetInt("cameraForks", ForksCameraShown() ? 1 : 0);
    PlayerPrefs::Save();
}

void UIManager::LoadTemporaryElements() {
    const int id = LevelId();
    Debug::Log("LoadTemporaryElements(), level id = " + std::to_string(id));
    if (!PlayerPrefs::HasKey("cameraForks")) {
        // Nothing stored: the forks camera stays as the level has it, framed when on.
        if (ForksCameraShown()) EnableForksCamera();
        return;
    }
    // Level id 0 starts with the forks camera off whatever was stored. The stored value itself is
    // not changed, so other levels still get it.
    if (id == 0) {
        DisableForksCamera();
        return;
    }
    // A value other than 0 or 1 leaves the camera as the level has it.
    const int stored = PlayerPrefs::GetInt("cameraForks");
    if (stored == 1) EnableForksCamera();
    if (stored == 0) DisableForksCamera();
}

// ================= camera views

namespace {
// The camera button shows the view the camera is in.
void ShowViewIcon(UISprite* icon, const std::vector<std::string>& sprites, size_t view) {
    // Views are numbered 0 isometric, 1 top and 2 first person. A list too short for the view
    // leaves the icon unchanged.
    if (icon && view < sprites.size()) icon->spriteName = sprites[view];
}
}  // namespace

void UIManager::SetCameraTop() {
    Play(_clickSound);
    if (_cd) _cd->SetCameraTopView();
    // The frame stays while the forks camera is on, since it surrounds that picture. Without it
    // the frame held the rear view, which is switched off next.
    if (!ForksCameraShown()) Show(_mirrorOverlay, false);
    SetHeadCameras(false, false);
    ShowDriver();
    ShowViewIcon(_isoCameraButtonIcon, _activeCameraButtons, 1);
    CloseCamerasWidget();
}

void UIManager::SetCameraFPP() {
    Play(_clickSound);
    if (_cd) _cd->SetCameraFPP();
    // Just the forward head camera is switched on here; the rear one is left to the forks camera
    // switches, which decide what the mirror shows.
    if (_fController) Show(_fController->_headCameraTransform, true);
    ShowViewIcon(_isoCameraButtonIcon, _activeCameraButtons, 2);
    CloseCamerasWidget();
}

void UIManager::SetCameraIso() {
    Play(_clickSound);
    if (_cd) _cd->SetCameraIsometricView();
    // The frame is hidden only if the forks camera is neither on now nor due to return.
    // _forksCameraWasOn carries that wish through the first-person view, where the camera may have
    // been switched off in favour of the mirror.
    if (!ForksCameraShown() && !_forksCameraWasOn) Show(_mirrorOverlay, false);
    if (_forksCameraWasOn) {
        EnableForksCamera();
        Debug::Log("here");
    }
    SetHeadCameras(false, false);
    ShowDriver();
    ShowViewIcon(_isoCameraButtonIcon, _activeCameraButtons, 0);
    CloseCamerasWidget();
}

void UIManager::SetCameraRight() {
    // Side views are refused while the head camera is on, before the click sound, so the button
    // seems inactive in first-person view.
    if (_fController && Shown(_fController->_headCameraTransform)) return;
    Play(_clickSound);
    if (!_cd) return;
    // The side belongs to the isometric view, so that view is entered first when another one is
    // active.
    if (!_cd->_isoCamera) _cd->SetCameraIsometricView();
    _cd->SetCameraRight(true);
    Show(_mirrorOverlay, false);
}

void UIManager::SetCameraLeft() {
    // The same conditions as for the right side apply.
    if (_fController && Shown(_fController->_headCameraTransform)) return;
    Play(_clickSound);
    if (!_cd) return;
    if (!_cd->_isoCamera) _cd->SetCameraIsometricView();
    _cd->SetCameraRight(false);
    Show(_mirrorOverlay, false);
}

void UIManager::ToggleCamerasWidget() {
    if (!_cd) return;
    // Steps through the views in a circle: isometric, top, first person, isometric. A state that
    // is neither isometric nor top counts as first person, so the button always leads back to the
    // isometric view.
    if (_cd->_isoCamera) {
        SetCameraTop();
    } else if (_cd->_topCamera) {
        SetCameraFPP();
    } else {
        SetCameraIso();
        // Follows SetCameraIso because it acts on the isometric view that call has just selected.
        _cd->SetIsoRotationNow();
    }
}

void UIManager::CloseCamerasWidget() {
    // The widget slides 900 to the side and is not deactivated. The flag changes at once, before
    // the 0.3 second slide has ended.
    MoveTo(camerasWidget, {900, 0, 0}, 0.3f, Ease::In);
    camerasWidgetVisible = false;
}

void UIManager::ShowDriver() {
    if (_fController) Show(_fController->_driverModel, true);
}

// ================= the forklift

void UIManager::AssignForkliftControl(Ref<Forklift_Controller> _fc) {
    // Passing null clears the forklift. The direction arrow changes only when the new forklift has
    // one, so otherwise the earlier arrow stays.
    _fController = _fc;
    if (_fc && _fc->_arrow) _directionalArrow = _fc->_arrow->transform();
}

void UIManager::EnterForklift(Ref<Forklift_Controller> _fc) {
    // One forklift at a time: while one is assigned, a second is ignored until LeaveForklift has
    // cleared the first.
    if (_fController || !_fc) return;
    Show(_forkliftControls, true);
    AssignForkliftControl(_fc);
    _fc->ActivateControl();
    // The camera control is looked up again on entering. With no main camera the earlier one is
    // kept; a main camera without CameraDrag leaves _cd null, and the steps below are then
    // skipped.
    if (Camera* main = Camera::main()) _cd = main->GetComponent<CameraDrag>();
    if (_cd) {
        if (_fc->Widelki) _cd->AssignNewTarget(_fc->Widelki->transform());
        _cd->SetVehicleMode(true);
    }
    // The forklift may arrive after the interface started.
    if (PlayerDataManager::Instance()->GetPlayerSettings(0) == 0) {
        _fc->SetVolumeZero();
    } else {
        _fc->SetVolumeMax();
    }
    // The plate needs both the check and a customization component on the forklift; without the
    // component the step is left out.
    if (WearsLearnerPlate()) {
        if (CustomizationComponent* look = ForkliftLook()) look->SwitchDecal(31, false);
    }
}

void UIManager::LeaveForklift() {
    if (!_fController) return;
    Show(_forkliftControls, false);
    // The forklift is told to stop before the reference is dropped, since afterwards there is
    // nothing left to call. The object itself stays in the level.
    _fController->DeactivateControl();
    _fController = nullptr;
}

void UIManager::RemoveForklift() {
    if (!_fController) return;
    GameObject* forklift = _fController->gameObject();
    // When the forklift sits under a parent, the parent is destroyed with everything in it. Both
    // objects are looked up before LeaveForklift, which clears _fController.
    GameObject* whole = forklift->parent() ? forklift->parent() : forklift;
    LeaveForklift();
    Destroy(whole);
}

// Changes just the visibility of the controls; the forklift stays assigned and is neither
// activated nor stopped.
void UIManager::TurnOnForkliftControls() { Show(_forkliftControls, true); }
void UIManager::TurnOffForkliftControls() { Show(_forkliftControls, false); }
