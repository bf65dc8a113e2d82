// The drivable forklift. Each physics step it reads the in-level interface's
// controls and turns them into torques and steering angles on its wheels,
// keeps the wheel models on their physics wheels, plays the engine and
// reversing sounds and turns the driver's head towards where it steers.
// Its other half moves the forks: it never pushes the carriage (`Widelki`)
// itself, it sets the target position and rotation of the carriage's joint,
// makes the mast stages follow, moves the lift lever, plays the fork motor
// sounds and shifts the orbit camera's aim with the fork height.
//
// The controller sits on the forklift's body. The carriage is a body of its
// own beside it under the same parent, so that "carriage height" is the
// difference of the two local heights.
#pragma once
#include <string>
#include <vector>

#include "core/DriveInput.h"
#include "forklift/AxleInfo.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quaternion.h"

class AudioSource;
class CameraDrag;
class ConfigurableJoint;
class GameObject;
class HingeJoint;
class Rigidbody;

class Forklift_Controller : public Behaviour {
    COMPONENT(Forklift_Controller)
public:
    // ---- Driving
    std::vector<AxleInfo> axleInfos;
    bool _isInMenu = false;
    bool _isControlled = false;
    bool _isAi = false;
    float maxMotorTorque = 400;
    float maxSteeringAngle = 35;
    float brakeTorque = 1000;
    float decelerationForce = 1000;
    // Compared with the squared speed.
    float maxSpeed = 4;
    float currentSpeed = 0;
    float maxMotorTorqueBase = 0;
    float brakeTorqueBase = 0;
    float decelerationForceBase = 0;
    float maxSpeedBase = 0;
    float currentLeft = 0;
    float currentRight = 0;
    float targetSteering = 0;
    Ref<Rigidbody> _rb;
    Ref<GameObject> SteeringWheel;
    Ref<GameObject> _lookAtTarget;
    Ref<GameObject> _lookAtSource;
    Ref<GameObject> _headCameraTransform;
    Ref<GameObject> _headCameraRearTransform;
    float _lookAtMinPosX = -1;
    float _lookAtMaxPosX = 1;
    float _headCameraRotateSpeed = 1;
    Ref<GameObject> _driverModel;
    Ref<GameObject> _arrow;
    Ref<AudioSource> _engineAudioSource;
    Ref<AudioSource> _reverseAudioSource;
    AudioClipRef _engineStartSound;
    AudioClipRef _engineStopSound;
    float _reverseSoundDelayBase = 1;
    float _reverseSoundDelayCurrent = 0;
    Vector3 _startPos;
    Quaternion _startRot;
    Ref<GameObject> _smoke;

    // ---- Forks, mast and forks camera
    Ref<GameObject> Widelki;
    Ref<GameObject> Drabinka;
    Ref<GameObject> Drabinka2;
    Ref<HingeJoint> _galaJoint;
    float speedTranslate = 0.1f;
    float _maximumHeight = 3;
    float _slowdownHeight = 2;
    // Full tilt; negative: ToggleRotation tilts back by it, ToggleRotationFront
    // forwards by half of it.
    float _maximumWychylka = -0.06f;
    float _drabinkaMoveCorrectionWhenAngled = 0;
    float drabinkaPoint = 2.15f;
    float _forksTargetPosition = 0;
    float _currentForkUpSpeed = 0.3f;
    float _currentForkDownSpeed = 0.25f;
    float _currentRotation = 0;
    float _targetRotation = 0;
    Ref<AudioSource> _forksAudioSource;
    Ref<AudioSource> _forksAngleAudioSource;
    AudioClipRef _forkStartMoveSound;
    AudioClipRef _forkStopMoveSound;
    bool _forkSoundCanBePlayed = true;
    float _currentBackCameraPos = 0;
    Ref<GameObject> _forksCameraTransform;
    Vector3 _forksCameraLoweredPosition;
    Vector3 _forksCameraBasePosition;

    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    Ref<CameraDrag> _cd;

    void Start() override;
    void FixedUpdate() override;

    void EnterForklift();
    void ActivateControl();
    void DeactivateControl();
    void SetDifferentPhysics(float MaxTorque, float BrakeTorque, float DecelerationForce, float MaxSpeed);
    void UseSpeedPowerUp(float time);
    void DisableSpeedPowerUp();
    void Restart();
    void SetVolumeMax();
    void SetVolumeZero();
    void PauseAudioSources();
    void ResumeAudioSources();
    void SteeringWheelRotateLeft(float steering);
    void SteeringWheelRotateRight(float steering);
    void SteeringWheelRotateLeftRight(float steering);
    void MoveLookAtObject(float x, float y);

    void ToggleRotation();
    void ToggleRotationFront();
    void ModifyCameraBasedOnForks();
    void PlayForkStartMoveSound();
    void PlayForkStopMoveSound();
    void PlayForkAngleStartMoveSound();
    void PlayForkAngleStopMoveSound();

    // Delayed steps of the engine sound.
    void StartEngineSound();
    void SwitchEngineLoopOn();

    // Pedal slider value to the share of the base speed limit.
    static float ThrottleFactor(float slider);
    // Carriage height above its lowest place.
    float CarriageHeight() const;
    // The carriage height the lift steps from, along the mast.
    float LiftHeight() const;

private:
    ::DriveInput Controls() const;
    bool Control(const char* id) const;
    void PlayerStep(float& motor, float& steering);
    void DriveInput(float& motor);
    float SteeringInput();
    void Steering(AxleInfo& axle, float s);
    void Acceleration(AxleInfo& axle, float m);
    void Deceleration(AxleInfo& axle);
    static void PlaceWheelModel(const Ref<WheelCollider>& wheel, const Ref<GameObject>& model);
    void SetSteeringWheelMotor(bool on, float speed);
    void SetLeverTarget(float angle);
    void SetBeep(bool on);

    void MoveForksCamera();
    void Lift();
    void LiftUp(float h);
    void LiftDown(float h);
    // Whether the forks rest on something above their target; `lift` is where.
    bool RestingAbove(float& lift) const;
    // The carriage stops where it is when the lowering control is let go.
    void StopLowering();
    void SetCarriageTarget();
    void Tilt();
    void RaiseInnerMast();
    void FollowMastTilt();
    void TurnDriverHead(float steering);

    void PlayOneShot(const AudioClipRef& clip);
    void SetSourceVolume(const Ref<AudioSource>& source, float volume);
    static void SetSourceOn(const Ref<AudioSource>& source, bool on);
    static bool SourceOn(const Ref<AudioSource>& source);
    void SwitchSoundsOff();
    ConfigurableJoint* CarriageJoint() const;

    bool _lowering = false;
    Vector3 _forksStartPos;
    Quaternion _forksStartRot;
    Vector3 _lookAtStartLocalPos;
};
