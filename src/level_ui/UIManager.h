// The in-level interface, as far as driving needs it: the press flags of the
// on-screen driving controls, the two pedal sliders, the steering mode and
// the steering wheel's reading, the attaching of the forklift, and the
// direction arrow. It lives on "UI Root" of the interface scene. The HUD,
// popups, pause, summary and the rest of the interface grow on this class.
//
// Until the on-screen widgets exist, the sliders and the wheel are plain
// values that controls (DesktopControls), tests and the automation
// interface write: `call "UI Root" UIManager SetControlPressed ["forward", true]`.
#pragma once
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class CameraDrag;
class Forklift_Controller;
class GameObject;
class Transform;

class UIManager : public Singleton<UIManager> {
    COMPONENT(UIManager)
public:
    // Held driving controls.
    bool _forwardPressed = false;
    bool _brakePressed = false;
    bool _leftPressed = false;
    bool _rightPressed = false;
    bool _leftRightSliderPressed = false;
    bool _upPressed = false;
    bool _downPressed = false;
    // Any driving control is held this frame (the camera ignores gestures then).
    bool _touchingControls = false;

    // Steering mode: exactly one is true once a mode is set.
    bool _steeringWheelControl = false;
    bool _buttonControl = false;
    bool _sliderControl = false;

    // Presses are refused while set (releases are not).
    bool _controlsLocked = false;
    bool _cameraControlLocked = false;

    // How far the finger slid each pedal, 0..1, and the left-right slider.
    float _forwardButtonSlider = 0;
    float _reverseButtonSlider = 0;
    float _leftRightButtonSlider = 0;
    // The on-screen steering wheel: its input (-1..1) and whether a finger holds it.
    float _steeringWheelInput = 0;
    bool _steeringWheelTouching = false;

    // Aspect ratio of the main camera when the interface was created.
    float mainCameraAspect = 16.0f / 9.0f;

    Ref<Forklift_Controller> _fController;
    Ref<CameraDrag> _cd;
    Ref<GameObject> _forkliftControls;
    Ref<Transform> _directionalArrow;
    Ref<GameObject> _directionalArrowTarget;

    void Awake() override;
    void Start() override;
    void Update() override;

    // What the forklift polls every physics step.
    bool GetControls(const std::string& id) const;
    float GetForwardButtonSpeed() const { return _forwardButtonSlider; }
    float GetReverseButtonSpeed() const { return _reverseButtonSlider; }
    void SetForwardButtonSpeed(float value);
    void SetReverseButtonSpeed(float value);
    void ZeroButtonSliders();
    float GetLeftRightButtonTurn() const { return _leftRightButtonSlider; }
    void SetLeftRightButtonTurn(float value);
    bool GetSteeringWheelControl() const { return _steeringWheelControl; }
    float GetSteeringWheelInput() const { return _steeringWheelInput; }
    void SetSteeringWheelInput(float value);
    bool GetTouchingControls() const { return _touchingControls; }

    // Button handlers: presses are ignored while the controls are locked.
    void PressForward();
    void ReleaseForward();
    void PressBrake();
    void ReleaseBrake();
    void PressLeft();
    void ReleaseLeft();
    void PressRight();
    void ReleaseRight();
    void PressUp();
    void ReleaseUp();
    void PressDown();
    void ReleaseDown();
    void PressLeftRightSlider();
    void ReleaseLeftRightSlider();
    void ReleaseControls();
    // Press or release a control by the name GetControls answers to.
    void SetControlPressed(const std::string& id, bool pressed);
    void ToggleRotation();
    void ToggleRotationFront();

    void SetWheelSteering();
    void SetButtonsSteering();

    // Attaching the forklift.
    void AssignForkliftControl(Ref<Forklift_Controller> fc);
    void EnterForklift(Ref<Forklift_Controller> fc);
    void LeaveForklift();

    void SetDirectionalArrowTarget(Ref<GameObject> target);

private:
    void ApplySoundSetting();
    void TurnArrowToTarget();
};
