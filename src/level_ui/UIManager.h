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
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Ref.h"

class CameraDrag;
class CrashPenaltyObject;
class Forklift_Controller;
class LevelManager;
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

    // ---- the level: its kind, the timer, the counters
    Ref<LevelManager> _lm;
    int _currentDifficulty = 0;     // settings index 9: 0 normal, 1 hard, 2 easy
    bool _thisLevelIsSpecial = false;
    float timer = 0;                // seconds driven in this level
    bool _levelFinished = true;     // no timer: before the first touch and after the finish
    bool _isAtStart = true;
    bool _timepaused = false;
    float _totalCrashesCount = 0;
    float _totalPalletsToDeliver = 0;
    float _totalPalletsDelivered = 0;
    bool _ended = false;
    bool _rodeoFailed = false;
    bool _summaryDisplayed = false;
    Ref<CrashPenaltyObject> _crashPenaltyObject;
    Ref<GameObject> _tickAfterPalletDelivery;
    AudioClipRef _collisionSound;
    AudioClipRef _challengeCompletedSound;

    void UpdateTimer();
    static std::string ConvertFloatToTime(float _time);
    void RegisterPalletDelivery();
    void UnregisterPalletDelivery();
    void RegisterCheckpointCollection();
    void UpdatePalletsDeliveryStatusUI(bool _negative);
    void TimePenaltyOnCollision(Ref<GameObject> anchor, float _penalty);
    void ShowTickAfterPalletDelivered(Ref<GameObject> anchor);
    void PlayCheckpointCollectSound();
    // Ends the level: the controls and the timer stop. The summary screen
    // of the full interface opens from here.
    void AdBeforeSummary();
    void DeactivateBeforeSummary();
    void FailRodeoMode(Ref<GameObject> _go);

    // ---- control groups (0 steering, 1 forks, 2 tilt, 3 camera, 4 drive, 5 forks camera)
    std::vector<bool> _controlGroupsEnabled = std::vector<bool>(6, true);
    void EnableControls(int _id);
    void DisableControls(int _id);

    // ---- popups: the challenge and hint popups, the tutorial dialogues
    bool _challengeCurrentlyShowing = false;
    std::vector<std::string> _challengeNamesQueue;
    std::vector<std::string> _challengeIconsQueue;
    std::vector<std::string> _additionalTextQueue;
    std::vector<bool> _challengeHardQueue;
    int _currentTutorialPopup = 0;
    void ShowChallengeCompletedPopup(std::string _name, std::string _icon, std::string _additionalText, bool _isHard);
    void TweenChallengePopupOut();
    void AfterShowingChallenge();
    void ShowPopup(int _id);
    void HidePopup(Ref<GameObject> _go);

    // ---- letters, posters, the loot box
    bool _fCollected = false;
    bool _oCollected = false;
    bool _rCollected = false;
    bool _kCollected = false;
    bool _forkCollected = false;
    float _allLettersCollectTime = 0;
    int _postersFound = 0;
    bool _posterFound = false;
    bool _RewardAdAlreadyShown = false;
    Ref<GameObject> _BoxCollectPanel;
    void CollectLetters(std::string _letter);
    void CompletePostersChallenge();
    void ShowBoxCollectPanel();
    void ShowBoxCollectPanelAfterWatchingAd();

private:
    void FindLevelManager();
    bool IsTutorialLevel() const;
    void StartFirstTouch();
    void ApplySoundSetting();
    void TurnArrowToTarget();
};
