#include "level_ui/UIManager.h"

#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "forklift/Forklift_Controller.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(TypeBuilder<UIManager>& t) {
    t.field("_forwardPressed", &UIManager::_forwardPressed);
    t.field("_brakePressed", &UIManager::_brakePressed);
    t.field("_leftPressed", &UIManager::_leftPressed);
    t.field("_rightPressed", &UIManager::_rightPressed);
    t.field("_leftRightSliderPressed", &UIManager::_leftRightSliderPressed);
    t.field("_upPressed", &UIManager::_upPressed);
    t.field("_downPressed", &UIManager::_downPressed);
    t.field("_touchingControls", &UIManager::_touchingControls);
    t.field("_steeringWheelControl", &UIManager::_steeringWheelControl);
    t.field("_buttonControl", &UIManager::_buttonControl);
    t.field("_sliderControl", &UIManager::_sliderControl);
    t.field("_controlsLocked", &UIManager::_controlsLocked);
    t.field("_cameraControlLocked", &UIManager::_cameraControlLocked);
    t.field("_forwardButtonSlider", &UIManager::_forwardButtonSlider);
    t.field("_reverseButtonSlider", &UIManager::_reverseButtonSlider);
    t.field("_leftRightButtonSlider", &UIManager::_leftRightButtonSlider);
    t.field("_steeringWheelInput", &UIManager::_steeringWheelInput);
    t.field("_steeringWheelTouching", &UIManager::_steeringWheelTouching);
    t.field("mainCameraAspect", &UIManager::mainCameraAspect);
    t.field("_fController", &UIManager::_fController);
    t.field("_cd", &UIManager::_cd);
    t.field("_forkliftControls", &UIManager::_forkliftControls);
    t.field("_directionalArrow", &UIManager::_directionalArrow);
    t.field("_directionalArrowTarget", &UIManager::_directionalArrowTarget);
    t.op("GetControls", &UIManager::GetControls);
    t.op("GetForwardButtonSpeed", &UIManager::GetForwardButtonSpeed);
    t.op("GetReverseButtonSpeed", &UIManager::GetReverseButtonSpeed);
    t.op("SetForwardButtonSpeed", &UIManager::SetForwardButtonSpeed);
    t.op("SetReverseButtonSpeed", &UIManager::SetReverseButtonSpeed);
    t.op("ZeroButtonSliders", &UIManager::ZeroButtonSliders);
    t.op("GetLeftRightButtonTurn", &UIManager::GetLeftRightButtonTurn);
    t.op("SetLeftRightButtonTurn", &UIManager::SetLeftRightButtonTurn);
    t.op("GetSteeringWheelControl", &UIManager::GetSteeringWheelControl);
    t.op("GetSteeringWheelInput", &UIManager::GetSteeringWheelInput);
    t.op("SetSteeringWheelInput", &UIManager::SetSteeringWheelInput);
    t.op("GetTouchingControls", &UIManager::GetTouchingControls);
    t.op("PressForward", &UIManager::PressForward);
    t.op("ReleaseForward", &UIManager::ReleaseForward);
    t.op("PressBrake", &UIManager::PressBrake);
    t.op("ReleaseBrake", &UIManager::ReleaseBrake);
    t.op("PressLeft", &UIManager::PressLeft);
    t.op("ReleaseLeft", &UIManager::ReleaseLeft);
    t.op("PressRight", &UIManager::PressRight);
    t.op("ReleaseRight", &UIManager::ReleaseRight);
    t.op("PressUp", &UIManager::PressUp);
    t.op("ReleaseUp", &UIManager::ReleaseUp);
    t.op("PressDown", &UIManager::PressDown);
    t.op("ReleaseDown", &UIManager::ReleaseDown);
    t.op("PressLeftRightSlider", &UIManager::PressLeftRightSlider);
    t.op("ReleaseLeftRightSlider", &UIManager::ReleaseLeftRightSlider);
    t.op("ReleaseControls", &UIManager::ReleaseControls);
    t.op("SetControlPressed", &UIManager::SetControlPressed);
    t.op("ToggleRotation", &UIManager::ToggleRotation);
    t.op("ToggleRotationFront", &UIManager::ToggleRotationFront);
    t.op("SetWheelSteering", &UIManager::SetWheelSteering);
    t.op("SetButtonsSteering", &UIManager::SetButtonsSteering);
    t.op("AssignForkliftControl", &UIManager::AssignForkliftControl);
    t.op("EnterForklift", &UIManager::EnterForklift);
    t.op("LeaveForklift", &UIManager::LeaveForklift);
    t.op("SetDirectionalArrowTarget", &UIManager::SetDirectionalArrowTarget);
}

void UIManager::Awake() {
    if (Camera* main = Camera::main()) {
        main->orthographicSize = 3.1f;
        mainCameraAspect = main->aspect();
    }
}

void UIManager::Start() {
    // Settings index 2: 1 steers with the buttons, anything else with the wheel.
    if (PlayerDataManager::Instance()->GetPlayerSettings(2) == 1) {
        SetButtonsSteering();
    } else {
        SetWheelSteering();
    }
    ApplySoundSetting();
}

void UIManager::ApplySoundSetting() {
    const int sound = PlayerDataManager::Instance()->GetPlayerSettings(0);
    if (SoundManager* sm = SoundManager::Instance()) sm->SetVolume(static_cast<float>(sound));
    if (!_fController) return;
    if (sound == 0) {
        _fController->SetVolumeZero();
    } else {
        _fController->SetVolumeMax();
    }
}

void UIManager::Update() {
    _touchingControls = _forwardPressed || _brakePressed || _leftPressed || _rightPressed ||
                        _leftRightSliderPressed || _upPressed || _downPressed || _steeringWheelTouching;
    TurnArrowToTarget();
}

void UIManager::TurnArrowToTarget() {
    if (!_directionalArrow || !_directionalArrowTarget) return;
    Vector3 aim = _directionalArrowTarget->transform()->position();
    aim.y = _directionalArrow->position().y;
    _directionalArrow->LookAt(aim, Vector3::up());
    if (!_directionalArrow->gameObject()->activeSelf()) _directionalArrow->gameObject()->SetActive(true);
}

bool UIManager::GetControls(const std::string& id) const {
    if (id == "forward") return _forwardPressed;
    if (id == "brake") return _brakePressed;
    if (id == "left") return _leftPressed;
    if (id == "right") return _rightPressed;
    if (id == "leftRightSlider") return _leftRightSliderPressed;
    if (id == "up") return _upPressed;
    if (id == "down") return _downPressed;
    return false;
}

void UIManager::SetForwardButtonSpeed(float value) { _forwardButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetReverseButtonSpeed(float value) { _reverseButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetLeftRightButtonTurn(float value) { _leftRightButtonSlider = Mathf::Clamp01(value); }
void UIManager::SetSteeringWheelInput(float value) { _steeringWheelInput = Mathf::Clamp(value, -1.0f, 1.0f); }

void UIManager::ZeroButtonSliders() {
    _forwardButtonSlider = 0;
    _reverseButtonSlider = 0;
}

void UIManager::PressForward() {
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

void UIManager::ReleaseControls() {
    _upPressed = false;
    _downPressed = false;
    _forwardPressed = false;
    _brakePressed = false;
    _leftPressed = false;
    _rightPressed = false;
}

void UIManager::SetControlPressed(const std::string& id, bool pressed) {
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
    Debug::LogWarning("UIManager.SetControlPressed: no control named '" + id + "'");
}

void UIManager::ToggleRotation() {
    if (!_controlsLocked && _fController) _fController->ToggleRotation();
}

void UIManager::ToggleRotationFront() {
    if (!_controlsLocked && _fController) _fController->ToggleRotationFront();
}

void UIManager::SetWheelSteering() {
    _steeringWheelControl = true;
    _buttonControl = false;
    _sliderControl = false;
}

void UIManager::SetButtonsSteering() {
    _steeringWheelControl = false;
    _buttonControl = true;
    _sliderControl = false;
}

void UIManager::AssignForkliftControl(Ref<Forklift_Controller> fc) {
    _fController = fc;
    if (fc && fc->_arrow) _directionalArrow = fc->_arrow->transform();
}

void UIManager::EnterForklift(Ref<Forklift_Controller> fc) {
    if (_fController || !fc) return;
    if (_forkliftControls) _forkliftControls->SetActive(true);
    AssignForkliftControl(fc);
    fc->ActivateControl();
    if (Camera* main = Camera::main()) _cd = main->GetComponent<CameraDrag>();
    if (_cd) {
        if (fc->Widelki) _cd->AssignNewTarget(fc->Widelki->transform());
        _cd->SetVehicleMode(true);
    }
}

void UIManager::LeaveForklift() {
    if (!_fController) return;
    if (_forkliftControls) _forkliftControls->SetActive(false);
    _fController->DeactivateControl();
    _fController = nullptr;
}

void UIManager::SetDirectionalArrowTarget(Ref<GameObject> target) {
    _directionalArrowTarget = target;
    if (!_directionalArrow) return;
    _directionalArrow->gameObject()->SetActive(static_cast<bool>(target));
}
