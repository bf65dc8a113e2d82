/*
 * Drives a forklift from the physics step: pedals and steering become torques and angles on the
 * wheel colliders, and the lift and tilt controls become targets for the carriage's joint. Start
 * records the start poses and base drive values that Restart, PlayerStep and the power-up methods
 * go back to. FixedUpdate runs PlayerStep for a player, applies the resulting motor and steering
 * values to the axles, then turns the mast and the driver's head. Lifting and lowering share
 * _forksTargetPosition, which also decides where the forks camera and the follow camera go. The
 * looping sounds keep their state in the enabled flag of their source.
 */
#include "forklift/Forklift_Controller.h"

#include <cmath>

#include "camera/CameraDrag.h"
#include "core/LevelEvents.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(Forklift_Controller);

// The strings are separate from the member names, so renaming a member leaves its registered name
// as it was. The start pose of the forks, the start position of the look-at point and _lowering
// are not registered: Start and Lift fill them at run time.
void Forklift_Controller::Reflect(TypeBuilder<Forklift_Controller>& t) {
    t.field("axleInfos", &Forklift_Controller::axleInfos);
    t.field("_isInMenu", &Forklift_Controller::_isInMenu);
    t.field("_isControlled", &Forklift_Controller::_isControlled);
    t.field("_isAi", &Forklift_Controller::_isAi);
    t.field("maxMotorTorque", &Forklift_Controller::maxMotorTorque);
    t.field("maxSteeringAngle", &Forklift_Controller::maxSteeringAngle);
    t.field("brakeTorque", &Forklift_Controller::brakeTorque);
    t.field("decelerationForce", &Forklift_Controller::decelerationForce);
    t.field("maxSpeed", &Forklift_Controller::maxSpeed);
    t.field("currentSpeed", &Forklift_Controller::currentSpeed);
    t.field("maxMotorTorqueBase", &Forklift_Controller::maxMotorTorqueBase);
    t.field("brakeTorqueBase", &Forklift_Controller::brakeTorqueBase);
    t.field("decelerationForceBase", &Forklift_Controller::decelerationForceBase);
    t.field("maxSpeedBase", &Forklift_Controller::maxSpeedBase);
    t.field("currentLeft", &Forklift_Controller::currentLeft);
    t.field("currentRight", &Forklift_Controller::currentRight);
    t.field("targetSteering", &Forklift_Controller::targetSteering);
    t.field("_rb", &Forklift_Controller::_rb);
    t.field("SteeringWheel", &Forklift_Controller::SteeringWheel);
    t.field("_lookAtTarget", &Forklift_Controller::_lookAtTarget);
    t.field("_lookAtSource", &Forklift_Controller::_lookAtSource);
    t.field("_headCameraTransform", &Forklift_Controller::_headCameraTransform);
    t.field("_headCameraRearTransform", &Forklift_Controller::_headCameraRearTransform);
    t.field("_lookAtMinPosX", &Forklift_Controller::_lookAtMinPosX);
    t.field("_lookAtMaxPosX", &Forklift_Controller::_lookAtMaxPosX);
    t.field("_headCameraRotateSpeed", &Forklift_Controller::_headCameraRotateSpeed);
    t.field("_driverModel", &Forklift_Controller::_driverModel);
    t.field("_arrow", &Forklift_Controller::_arrow);
    t.field("_engineAudioSource", &Forklift_Controller::_engineAudioSource);
    t.field("_reverseAudioSource", &Forklift_Controller::_reverseAudioSource);
    t.field("_engineStartSound", &Forklift_Controller::_engineStartSound);
    t.field("_engineStopSound", &Forklift_Controller::_engineStopSound);
    t.field("_reverseSoundDelayBase", &Forklift_Controller::_reverseSoundDelayBase);
    t.field("_reverseSoundDelayCurrent", &Forklift_Controller::_reverseSoundDelayCurrent);
    t.field("_startPos", &Forklift_Controller::_startPos);
    t.field("_startRot", &Forklift_Controller::_startRot);
    t.field("_smoke", &Forklift_Controller::_smoke);
    t.field("Widelki", &Forklift_Controller::Widelki);
    t.field("Drabinka", &Forklift_Controller::Drabinka);
    t.field("Drabinka2", &Forklift_Controller::Drabinka2);
    t.field("_galaJoint", &Forklift_Controller::_galaJoint);
    t.field("speedTranslate", &Forklift_Controller::speedTranslate);
    t.field("_maximumHeight", &Forklift_Controller::_maximumHeight);
    t.field("_slowdownHeight", &Forklift_Controller::_slowdownHeight);
    t.field("_maximumWychylka", &Forklift_Controller::_maximumWychylka);
    t.field("_drabinkaMoveCorrectionWhenAngled", &Forklift_Controller::_drabinkaMoveCorrectionWhenAngled);
    t.field("drabinkaPoint", &Forklift_Controller::drabinkaPoint);
    t.field("_forksTargetPosition", &Forklift_Controller::_forksTargetPosition);
    t.field("_currentForkUpSpeed", &Forklift_Controller::_currentForkUpSpeed);
    t.field("_currentForkDownSpeed", &Forklift_Controller::_currentForkDownSpeed);
    t.field("_currentRotation", &Forklift_Controller::_currentRotation);
    t.field("_targetRotation", &Forklift_Controller::_targetRotation);
    t.field("_forksAudioSource", &Forklift_Controller::_forksAudioSource);
    t.field("_forksAngleAudioSource", &Forklift_Controller::_forksAngleAudioSource);
    t.field("_forkStartMoveSound", &Forklift_Controller::_forkStartMoveSound);
    t.field("_forkStopMoveSound", &Forklift_Controller::_forkStopMoveSound);
    t.field("_forkSoundCanBePlayed", &Forklift_Controller::_forkSoundCanBePlayed);
    t.field("_currentBackCameraPos", &Forklift_Controller::_currentBackCameraPos);
    t.field("_forksCameraTransform", &Forklift_Controller::_forksCameraTransform);
    t.field("_forksCameraLoweredPosition", &Forklift_Controller::_forksCameraLoweredPosition);
    t.field("_forksCameraBasePosition", &Forklift_Controller::_forksCameraBasePosition);
    t.field("_uiManager", &Forklift_Controller::_uiManager);
    t.field("_cd", &Forklift_Controller::_cd);
    // Bound to a method, so the height is worked out from the transforms instead of being stored.
    t.readonly("carriageHeight", &Forklift_Controller::CarriageHeight);
    t.op("EnterForklift", &Forklift_Controller::EnterForklift);
    t.op("ActivateControl", &Forklift_Controller::ActivateControl);
    t.op("DeactivateControl", &Forklift_Controller::DeactivateControl);
    t.op("SetDifferentPhysics", &Forklift_Controller::SetDifferentPhysics);
    t.op("UseSpeedPowerUp", &Forklift_Controller::UseSpeedPowerUp);
    t.op("DisableSpeedPowerUp", &Forklift_Controller::DisableSpeedPowerUp);
    t.op("Restart", &Forklift_Controller::Restart);
    t.op("SetVolumeMax", &Forklift_Controller::SetVolumeMax);
    t.op("SetVolumeZero", &Forklift_Controller::SetVolumeZero);
    t.op("PauseAudioSources", &Forklift_Controller::PauseAudioSources);
    t.op("ResumeAudioSources", &Forklift_Controller::ResumeAudioSources);
    t.op("SteeringWheelRotateLeft", &Forklift_Controller::SteeringWheelRotateLeft);
    t.op("SteeringWheelRotateRight", &Forklift_Controller::SteeringWheelRotateRight);
    t.op("SteeringWheelRotateLeftRight", &Forklift_Controller::SteeringWheelRotateLeftRight);
    t.op("MoveLookAtObject", &Forklift_Controller::MoveLookAtObject);
    t.op("ToggleRotation", &Forklift_Controller::ToggleRotation);
    t.op("ToggleRotationFront", &Forklift_Controller::ToggleRotationFront);
    t.op("ModifyCameraBasedOnForks", &Forklift_Controller::ModifyCameraBasedOnForks);
    t.op("PlayForkStartMoveSound", &Forklift_Controller::PlayForkStartMoveSound);
    t.op("PlayForkStopMoveSound", &Forklift_Controller::PlayForkStopMoveSound);
    t.op("PlayForkAngleStartMoveSound", &Forklift_Controller::PlayForkAngleStartMoveSound);
    t.op("PlayForkAngleStopMoveSound", &Forklift_Controller::PlayForkAngleStopMoveSound);
    t.op("StartEngineSound", &Forklift_Controller::StartEngineSound);
    t.op("SwitchEngineLoopOn", &Forklift_Controller::SwitchEngineLoopOn);
}

// ---------------------------------------------------------------- start-up

void Forklift_Controller::Start() {
    // MoveForksCamera brings the camera back to this position whenever the forks target is 0.2 or
    // lower, so it has to be read before the first physics step moves the camera.
    if (_forksCameraTransform) _forksCameraBasePosition = _forksCameraTransform->transform()->localPosition();
    // The smoke is the first thing to go on Low and Medium graphics.
    if (_smoke && QualitySettings::GetQualityLevel() <= 1) _smoke->SetActive(false);

    // Has to be found before EnterForklift is called below, which sends nothing without it.
    // Controls also depends on it: with no interface every control reads as untouched.
    _uiManager = LevelEvents::FindInterface();
    if (!_rb) _rb = GetComponent<Rigidbody>();
    const Scene* active = SceneManager::GetActiveScene();
    const std::string scene = active ? active->name() : std::string();
    const bool inMenuScene = scene == "mainMenu" || scene == "mainMenu_NEW";
    if (!inMenuScene) {
        if (Camera* main = Camera::main()) _cd = main->GetComponent<CameraDrag>();
    }

    _startPos = transform()->position();
    _startRot = transform()->rotation();
    // The carriage is a body of its own on a joint, so its world pose is kept beside the
    // forklift's; Restart has to put both back.
    if (Widelki) {
        _forksStartPos = Widelki->transform()->position();
        _forksStartRot = Widelki->transform()->rotation();
    }
    // Kept in local space so that it stays valid while the forklift drives around.
    // MoveLookAtObject drifts back to it and TurnDriverHead restores it in first person.
    if (_lookAtTarget) _lookAtStartLocalPos = _lookAtTarget->transform()->localPosition();

    if (!_isInMenu && !_isAi) EnterForklift();

    // The base values are copied from the tuned ones once. PlayerStep reloads maxSpeed from its
    // base on each step, so a base left at zero would hold the forklift on its brakes.
    maxMotorTorqueBase = maxMotorTorque;
    brakeTorqueBase = brakeTorque;
    decelerationForceBase = decelerationForce;
    maxSpeedBase = maxSpeed;
    _reverseSoundDelayCurrent = _reverseSoundDelayBase;

    SetSourceOn(_engineAudioSource, false);
    SetSourceOn(_forksAudioSource, false);
    SetSourceOn(_forksAngleAudioSource, false);
    if (scene != "mainMenu") Invoke("StartEngineSound", 0.1f);

    const SoundManager* sm = SoundManager::Instance();
    // Without a sound manager the loops start silent.
    const float volume = sm ? sm->volume : 0.0f;
    SetSourceVolume(_engineAudioSource, volume);
    SetSourceVolume(_forksAudioSource, volume);
    SetSourceVolume(_forksAngleAudioSource, volume);
    // The reverse beeper plays at a third of the common volume: 0.9 for the engine gives 0.3 here.
    SetSourceVolume(_reverseAudioSource, volume / 3);
}

// Plays the ignition clip and lets the engine loop follow one second later. Invoke finds its
// method by the text given, so renaming SwitchEngineLoopOn means changing the string as well.
void Forklift_Controller::StartEngineSound() {
    PlayOneShot(_engineStartSound);
    Invoke("SwitchEngineLoopOn", 1.0f);
}

void Forklift_Controller::SwitchEngineLoopOn() { SetSourceOn(_engineAudioSource, true); }

// ---------------------------------------------------------------- control

void Forklift_Controller::EnterForklift() {
    if (_uiManager) LevelEvents::Get().forkliftEntered.Emit(this);
}

// Control and physics are switched together: a kinematic body ignores wheel forces, so the flag
// alone would not let the forklift drive. DeactivateControl does the reverse and holds the
// forklift where it stands.
void Forklift_Controller::ActivateControl() {
    _isControlled = true;
    if (_rb) _rb->SetIsKinematic(false);
}

void Forklift_Controller::DeactivateControl() {
    PlayOneShot(_engineStopSound);
    // The beep and the fork loops are switched from PlayerStep, which no longer runs once control
    // is gone, so they have to be silenced here.
    SetBeep(false);
    SetSourceOn(_forksAudioSource, false);
    SetSourceOn(_forksAngleAudioSource, false);
    _isControlled = false;
    if (_rb) _rb->SetIsKinematic(true);
}

void Forklift_Controller::SetDifferentPhysics(float MaxTorque, float BrakeTorque, float DecelerationForce,
                                              float MaxSpeed) {
    maxMotorTorque = MaxTorque;
    brakeTorque = BrakeTorque;
    decelerationForce = DecelerationForce;
    maxSpeed = MaxSpeed;
}

void Forklift_Controller::UseSpeedPowerUp(float time) {
    // Multiplied from the base values and not the current ones, so a second use does not stack: a
    // base torque of 100 gives 300 both times.
    maxMotorTorque = 3 * maxMotorTorqueBase;
    brakeTorque = 3 * brakeTorqueBase;
    decelerationForce = 3 * decelerationForceBase;
    maxSpeed = 2 * maxSpeedBase;
    Invoke("DisableSpeedPowerUp", time);
}

void Forklift_Controller::DisableSpeedPowerUp() {
    maxMotorTorque = maxMotorTorqueBase;
    brakeTorque = brakeTorqueBase;
    decelerationForce = decelerationForceBase;
    maxSpeed = maxSpeedBase;
}

void Forklift_Controller::Restart() {
    SwitchSoundsOff();
    _reverseSoundDelayCurrent = _reverseSoundDelayBase;
    Invoke("StartEngineSound", 0.1f);
    // Back to the start with nothing carried over: no speed, forks down and level.
    if (_rb) {
        // The body is moved through the physics when there is one, and its velocities are cleared,
        // since a new position alone would leave it rolling on at the old speed.
        _rb->SetPosition(_startPos);
        _rb->SetRotation(_startRot);
        _rb->SetVelocity({});
        _rb->SetAngularVelocity({});
    } else {
        transform()->SetPositionAndRotation(_startPos, _startRot);
    }
    // The carriage goes back in the same call as the forklift. If it stayed behind, the joint
    // between them would be stretched over the whole distance and pull both bodies.
    if (Widelki) {
        if (Rigidbody* forks = Widelki->GetComponent<Rigidbody>()) {
            forks->SetPosition(_forksStartPos);
            forks->SetRotation(_forksStartRot);
            forks->SetVelocity({});
            forks->SetAngularVelocity({});
        } else {
            Widelki->transform()->SetPositionAndRotation(_forksStartPos, _forksStartRot);
        }
    }
    // The stored targets and the joint's own targets must be cleared together. With the joint left
    // alone its drive would raise the forks again; with the fields left alone Tilt would go on
    // from the old angle.
    _forksTargetPosition = 0;
    _currentRotation = 0;
    _targetRotation = 0;
    if (ConfigurableJoint* joint = CarriageJoint()) {
        joint->targetPosition = {};
        joint->targetRotation = Quaternion::identity();
    }
}

// ---------------------------------------------------------------- sounds

void Forklift_Controller::SetVolumeMax() {
    SetSourceVolume(_engineAudioSource, 1);
    SetSourceVolume(_forksAudioSource, 1);
    SetSourceVolume(_forksAngleAudioSource, 1);
    SetSourceVolume(_reverseAudioSource, 0.3f);
}

void Forklift_Controller::SetVolumeZero() {
    SetSourceVolume(_engineAudioSource, 0);
    SetSourceVolume(_forksAudioSource, 0);
    SetSourceVolume(_forksAngleAudioSource, 0);
    SetSourceVolume(_reverseAudioSource, 0);
}

void Forklift_Controller::PauseAudioSources() {
    // The list holds pointers so that the references themselves are not copied. Only enabled
    // sources are touched, and pausing leaves the flag set, which is how ResumeAudioSources knows
    // which loops to start again.
    for (const Ref<AudioSource>* s : {&_engineAudioSource, &_reverseAudioSource, &_forksAudioSource, &_forksAngleAudioSource}) {
        if (SourceOn(*s)) (*s)->Pause();
    }
}

void Forklift_Controller::ResumeAudioSources() {
    for (const Ref<AudioSource>* s : {&_engineAudioSource, &_reverseAudioSource, &_forksAudioSource, &_forksAngleAudioSource}) {
        if (SourceOn(*s)) (*s)->Play();
    }
}

void Forklift_Controller::SwitchSoundsOff() {
    SetSourceOn(_engineAudioSource, false);
    SetSourceOn(_forksAudioSource, false);
    SetSourceOn(_forksAngleAudioSource, false);
    SetBeep(false);
}

// A missing clip or sound manager means no sound, so callers need no check of their own.
void Forklift_Controller::PlayOneShot(const AudioClipRef& clip) {
    if (!clip) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(clip, 0);
}

void Forklift_Controller::SetSourceVolume(const Ref<AudioSource>& source, float volume) {
    if (source) source->SetVolume(volume);
}

// A loop is "on" while its source is enabled: enabling starts it.
void Forklift_Controller::SetSourceOn(const Ref<AudioSource>& source, bool on) {
    // Passes on changes only, so the per-step callers, such as SetBeep in DriveInput, can repeat
    // the same value without touching a loop that is already running.
    if (source && source->enabled() != on) source->SetEnabled(on);
}

bool Forklift_Controller::SourceOn(const Ref<AudioSource>& source) { return source && source->enabled(); }

void Forklift_Controller::SetBeep(bool on) { SetSourceOn(_reverseAudioSource, on); }

void Forklift_Controller::PlayForkStartMoveSound() {
    SetSourceOn(_forksAudioSource, true);
    PlayOneShot(_forkStartMoveSound);
}

void Forklift_Controller::PlayForkStopMoveSound() {
    SetSourceOn(_forksAudioSource, false);
    PlayOneShot(_forkStopMoveSound);
}

void Forklift_Controller::PlayForkAngleStartMoveSound() {
    SetSourceOn(_forksAngleAudioSource, true);
    PlayOneShot(_forkStartMoveSound);
}

void Forklift_Controller::PlayForkAngleStopMoveSound() {
    SetSourceOn(_forksAngleAudioSource, false);
    PlayOneShot(_forkStopMoveSound);
}

// ---------------------------------------------------------------- physics step

// The controls are read afresh at every look, as a hand on them would be felt.
::DriveInput Forklift_Controller::Controls() const {
    // The leading :: is needed because the DriveInput method hides the type of the same name
    // inside this class.
    return _uiManager ? LevelEvents::Get().ReadDriveInput() : ::DriveInput{};
}

bool Forklift_Controller::Control(const char* id) const { return Controls().Pressed(id); }

// Turns a pedal slider into a share of the base speed limit: 0.5 gives 0.625, and 0.8 or more
// gives 1. Below 0.1 the share stays at 0.125, which is also what the slope gives at 0.1, so there
// is no jump and a barely touched pedal keeps a limit above zero.
float Forklift_Controller::ThrottleFactor(float slider) { return slider < 0.1f ? 0.125f : Mathf::Min(slider, 0.8f) * 1.25f; }

// Both values stay 0 unless PlayerStep fills them, so a forklift with _isAi set has its wheels
// turned straight and its motor axles braked here. Without control or _isAi the axles are left
// alone, but the mast and the driver's head are still updated.
void Forklift_Controller::FixedUpdate() {
    float motor = 0;
    float steering = 0;
    if (_isControlled || _isAi) {
        if (!_isAi) PlayerStep(motor, steering);
        for (AxleInfo& axle : axleInfos) {
            if (axle.steering) Steering(axle, steering);
            if (axle.motor) {
                // This is the squared velocity, so maxSpeed is a squared limit too: a maxSpeed of
                // 9 is reached at 3 units per second. A throttle factor of 0.25 therefore halves
                // the top speed instead of quartering it.
                currentSpeed = _rb ? _rb->velocity().sqrMagnitude() : 0.0f;
                const float spin = _rb ? _rb->angularVelocity().sqrMagnitude() : 0.0f;
                // The turning rate is held under the same number, so a forklift spinning on the
                // spot is braked as well. At the limit the axle brakes until the speed falls below
                // it again.
                if (maxSpeed > currentSpeed && maxSpeed > spin) {
                    Acceleration(axle, motor);
                } else {
                    Deceleration(axle);
                }
            }
            PlaceWheelModel(axle.leftWheelCollider, axle.leftWheelMesh);
            PlaceWheelModel(axle.rightWheelCollider, axle.rightWheelMesh);
        }
    }
    FollowMastTilt();
    TurnDriverHead(steering);
}

void Forklift_Controller::PlayerStep(float& motor, float& steering) {
    MoveForksCamera();
    // DriveInput lowers maxSpeed for the pressed pedal. Starting from the base each step keeps the
    // limit of a light press from outlasting that press.
    maxSpeed = maxSpeedBase;
    // The motor of the steering wheel is off by default, and SteeringInput switches it on again in
    // the same step while the player steers. Without this it would keep turning after the control
    // is let go.
    SetSteeringWheelMotor(false, 0);
    DriveInput(motor);
    // FixedUpdate renews currentSpeed after this, so the pitch follows the previous step. It grows
    // with the square of the speed: 1 at a standstill, and 4 / 3.5 + 1, about 2.14, at 2 units per
    // second.
    if (_engineAudioSource) _engineAudioSource->SetPitch(currentSpeed / 3.5f + 1);
    steering = SteeringInput();
    Lift();
    Tilt();
    RaiseInnerMast();
}

void Forklift_Controller::DriveInput(float& motor) {
    const bool forward = Control("forward");
    const bool brake = Control("brake");
    if (forward) {
        motor = maxMotorTorque;
        maxSpeed = maxSpeedBase * ThrottleFactor(Controls().forwardSpeed);
        ModifyCameraBasedOnForks();
        SetBeep(false);
    }
    // Comes after the forward block, so with both pedals held the reverse torque and the reverse
    // limit replace the forward ones.
    if (brake) {
        motor = -maxMotorTorque;
        maxSpeed = maxSpeedBase * ThrottleFactor(Controls().reverseSpeed);
        ModifyCameraBasedOnForks();
        // The delay counts down only while the forklift moves and the beeper is off. currentSpeed
        // has no sign, so movement in either direction counts. With a base of 0.5 and steps of
        // 0.02 seconds the beep starts after about 25 steps.
        if (currentSpeed > 0 && !SourceOn(_reverseAudioSource)) {
            _reverseSoundDelayCurrent -= Time::deltaTime();
            if (_reverseSoundDelayCurrent <= 0) {
                SetBeep(true);
                _reverseSoundDelayCurrent = _reverseSoundDelayBase;
            }
        }
    }
    // Sent on every physics step with both pedals up, not just at the moment of release, so
    // listeners must cope with repeats.
    if (!forward && !brake) {
        if (_uiManager) LevelEvents::Get().pedalsReleased.Emit();
        SetBeep(false);
    }
}

// Returns the wanted wheel angle in degrees, positive for left and negative for right. An
// on-screen wheel gives it in proportion, so 0.5 with a maximum of 30 gives -15. The buttons ramp
// up at 10 per second and reach the full angle in a tenth of a second.
float Forklift_Controller::SteeringInput() {
    const float dt = Time::deltaTime();
    if (const ::DriveInput input = Controls(); input.steeringWheel) {
        const float w = input.steeringWheelInput;
        if (w == 0) return 0;
        const float s = -(maxSteeringAngle * w);
        currentLeft = 0;
        currentRight = 0;
        SteeringWheelRotateLeftRight(s);
        return s;
    }
    // Left is tested first and returns, so it wins when both buttons are held. Each side clears
    // the other's ramp, so a change of direction starts again from zero.
    if (Control("left")) {
        currentRight = 0;
        currentLeft = Mathf::Min(currentLeft + 10 * dt, 1.0f);
        SteeringWheelRotateLeft(maxSteeringAngle * currentLeft);
        return maxSteeringAngle * currentLeft;
    }
    if (Control("right")) {
        currentLeft = 0;
        currentRight = Mathf::Min(currentRight + 10 * dt, 1.0f);
        SteeringWheelRotateRight(-(maxSteeringAngle * currentRight));
        return -(maxSteeringAngle * currentRight);
    }
    currentLeft = 0;
    currentRight = 0;
    return 0;
}

void Forklift_Controller::Steering(AxleInfo& axle, float s) {
    targetSteering = s;
    const bool wheelMode = Controls().steeringWheel;
    // The angles close in on the request smoothly; the steering wheel mode
    // answers about five times faster.
    const float a = wheelMode ? 0.784f : 0.960256f;
    const float b = wheelMode ? 0.216f : 0.039744f;
    if (!axle.leftWheelCollider || !axle.rightWheelCollider) return;
    WheelCollider& left = *axle.leftWheelCollider;
    WheelCollider& right = *axle.rightWheelCollider;
    left.steerAngle = left.steerAngle * a + s * b;
    right.steerAngle = left.steerAngle * a + s * b;
}

void Forklift_Controller::Acceleration(AxleInfo& axle, float m) {
    // No pedal means braking, so the forklift slows down by decelerationForce instead of rolling
    // on.
    if (m == 0) {
        Deceleration(axle);
        return;
    }
    if (!axle.leftWheelCollider || !axle.rightWheelCollider) return;
    WheelCollider& left = *axle.leftWheelCollider;
    WheelCollider& right = *axle.rightWheelCollider;
    auto drive = [&] {
        // The colliders keep their torques from step to step, so the brake set by an earlier
        // Deceleration must be cleared or the motor would work against it.
        left.brakeTorque = 0;
        right.brakeTorque = 0;
        left.motorTorque = m;
        right.motorTorque = m;
    };
    // Reversing while rolling forwards brakes first (and forward while
    // rolling backwards): the wheels must stand or turn the new way.
    if (Control("forward")) {
        // Zero counts as the right way in both directions, which lets the forklift pull away from
        // a standstill. Only the left wheel is read, and it decides for the whole axle.
        if (left.rpm() >= 0) {
            drive();
        } else {
            Deceleration(axle);
        }
    }
    if (Control("brake")) {
        if (left.rpm() <= 0) {
            drive();
        } else {
            Deceleration(axle);
        }
    }
}

void Forklift_Controller::Deceleration(AxleInfo& axle) {
    if (axle.leftWheelCollider) axle.leftWheelCollider->brakeTorque = decelerationForce;
    if (axle.rightWheelCollider) axle.rightWheelCollider->brakeTorque = decelerationForce;
}

void Forklift_Controller::PlaceWheelModel(const Ref<WheelCollider>& wheel, const Ref<GameObject>& model) {
    if (!wheel || !model) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    model->transform()->SetPositionAndRotation(position, rotation);
}

// ---------------------------------------------------------------- cab models

void Forklift_Controller::SetSteeringWheelMotor(bool on, float speed) {
    if (!SteeringWheel) return;
    HingeJoint* hinge = SteeringWheel->GetComponent<HingeJoint>();
    if (!hinge) return;
    hinge->useMotor = on;
    if (on) hinge->motor.targetVelocity = speed;
}

// These methods give the hinge a direction alone. The angle passed in does not set how fast or how
// far the modelled wheel turns.
void Forklift_Controller::SteeringWheelRotateLeft(float) { SetSteeringWheelMotor(true, -1000); }

void Forklift_Controller::SteeringWheelRotateRight(float) { SetSteeringWheelMotor(true, 1000); }

void Forklift_Controller::SteeringWheelRotateLeftRight(float steering) {
    SetSteeringWheelMotor(true, steering > 0 ? -1000.0f : 1000.0f);
}

// Lift uses -30 while raising, 40 while lowering and 0 at rest; the spring of the hinge then
// carries the lever over to that angle.
void Forklift_Controller::SetLeverTarget(float angle) {
    if (_galaJoint) _galaJoint->spring.targetPosition = angle;
}

// ---------------------------------------------------------------- forks

ConfigurableJoint* Forklift_Controller::CarriageJoint() const {
    return Widelki ? Widelki->GetComponent<ConfigurableJoint>() : nullptr;
}

// Both heights are local positions, so the difference is a true height only while the carriage and
// the forklift body have the same parent space.
float Forklift_Controller::CarriageHeight() const {
    if (!Widelki) return 0;
    return Widelki->transform()->localPosition().y - transform()->localPosition().y;
}

// The lift steps from where the carriage stands on its mast, as the joint
// reads it, once that is higher than the height read level with the floor.
// The level reading drops as the forklift leans onto its front wheels under
// a load (a 3 degree lean takes 4 cm off at the mast), and a loaded lift
// would stop rising. Standing empty the forklift leans a few millimetres at
// the mast under the carriage's own weight; the level reading holds until a
// load leans it further.
float Forklift_Controller::LiftHeight() const {
    const float level = CarriageHeight();
    const ConfigurableJoint* joint = CarriageJoint();
    if (!joint) return level;
    constexpr float kEmptyLean = 0.005f;
    // The joint's z axis runs against the lift, hence the minus sign. With a level reading of 1.00
    // and a joint reading of -1.04 the result is 1.035; unloaded, the 5 mm allowance lets the
    // level reading win.
    return Mathf::Max(level, -joint->currentPosition().z - kEmptyLean);
}

void Forklift_Controller::MoveForksCamera() {
    if (!_forksCameraTransform) return;
    Transform* cam = _forksCameraTransform->transform();
    const Vector3 goal = _forksTargetPosition > 0.2f ? _forksCameraLoweredPosition : _forksCameraBasePosition;
    // Moves at half a unit per second, so crossing the 0.2 mark makes the camera glide to its
    // other position instead of jumping.
    cam->SetLocalPosition(Vector3::MoveTowards(cam->localPosition(), goal, 0.5f * Time::deltaTime()));
}

void Forklift_Controller::SetCarriageTarget() {
    // Negative for the same reason as in LiftHeight: a target of 1.5 is z = -1.5 for the joint.
    // Each change of _forksTargetPosition has to be followed by this call to reach the carriage.
    if (ConfigurableJoint* joint = CarriageJoint()) joint->targetPosition = {0, 0, -_forksTargetPosition};
}

// Runs one step of raising or lowering. Each direction has a speed that builds up while its
// control is held and falls back to its starting value when released, so a movement begins gently.
void Forklift_Controller::Lift() {
    const bool up = Control("up");
    const bool down = Control("down");
    if (!up) _currentForkUpSpeed = 0.3f;
    if (!down) _currentForkDownSpeed = 0.25f;
    const float h = LiftHeight();
    // Remembered so that StopLowering runs in the first step after the release only; later steps
    // leave the target as it is.
    const bool wasLowering = _lowering;
    _lowering = down;
    if (up) LiftUp(h);
    // With both held the lowering rule has the last word.
    if (down) LiftDown(h);
    if (!up && !down) {
        // Let go of, the lowering stops where the carriage is, as a valve
        // closing would: the target runs up to 7.5 cm ahead of a lowering
        // carriage, and forks let go of just over a dock's edge went on down
        // onto it and levered the drive wheels off the floor. Near the floor
        // the forks settle all the way.
        if (wasLowering) StopLowering();
        SetLeverTarget(0);
        _forkSoundCanBePlayed = true;
        if (SourceOn(_forksAudioSource)) PlayForkStopMoveSound();
    }
}

// The target is set a short way above the measured height instead of being summed up over time, so
// it cannot run away from a blocked carriage. The speed climbs from 0.3 to 0.8 in half a second;
// with speedTranslate at 0.1 the lead grows from about 3 to 8 cm.
void Forklift_Controller::LiftUp(float h) {
    _currentForkUpSpeed = Mathf::Min(_currentForkUpSpeed + Time::deltaTime(), 0.8f);
    float target = h;
    // The exact comparison works because ToggleRotation assigns this very value. The correction
    // applies as soon as the tilt is asked for, not when it is complete.
    if (_targetRotation == _maximumWychylka) target -= 0.5f * _drabinkaMoveCorrectionWhenAngled;
    if (_targetRotation == -_maximumWychylka) target += _drabinkaMoveCorrectionWhenAngled;
    float step = speedTranslate * _currentForkUpSpeed;
    // The lead shrinks to two thirds near the top, for example from 8 to about 5.3 cm, so the
    // carriage slows down before it reaches the end.
    if (_forksTargetPosition >= _slowdownHeight) step /= 1.5f;
    _forksTargetPosition = Mathf::Clamp(target + step, 0.0f, _maximumHeight);
    SetCarriageTarget();
    _currentForkDownSpeed = 0.25f;
    ModifyCameraBasedOnForks();
    SetLeverTarget(-30);
    if (_forksTargetPosition < _maximumHeight && !SourceOn(_forksAudioSource)) {
        _forkSoundCanBePlayed = true;
        PlayForkStartMoveSound();
    } else if (_forksTargetPosition == _maximumHeight && _forkSoundCanBePlayed) {
        PlayForkStopMoveSound();
        _forkSoundCanBePlayed = false;
    }
}

// Forks that rest on something (the top of a load, a stand, a dock's edge)
// above their target stop there instead of pressing on: the carriage's
// drive would lift the front off the drive wheels and leave the forklift
// unable to move. A free carriage follows its target at about ten times the
// gap per second, so one still sinking towards it is not resting. Near the
// floor the forks keep their push, which levers a nose that has dipped onto
// its fork tips back up.
bool Forklift_Controller::RestingAbove(float& lift) const {
    Rigidbody* carriage = Widelki ? Widelki->GetComponent<Rigidbody>() : nullptr;
    const ConfigurableJoint* joint = CarriageJoint();
    if (!carriage || !_rb || !joint) return false;
    // Positive while the carriage moves down relative to the forklift, so driving over a slope
    // does not count as sinking. A free carriage 3 cm above its target sinks at about 0.3 units
    // per second, far over the 0.02 allowed for resting.
    const float sinking = Vector3::Dot(_rb->velocity() - carriage->velocity(), transform()->up());
    // Written before the test, so lift may be filled even when the answer is false; LiftDown reads
    // it after a true answer only.
    lift = -joint->currentPosition().z;
    return lift > 0.25f && lift - _forksTargetPosition > 0.005f && sinking < 0.02f;
}

void Forklift_Controller::StopLowering() {
    const ConfigurableJoint* joint = CarriageJoint();
    if (!joint) return;
    const float lift = -joint->currentPosition().z;
    // Leaves the target alone near the floor, and also when the carriage is already at or below
    // it, where this would pull the target down. Otherwise a carriage at 1.00 with a target of
    // 0.93 gets 1.00 and stops there.
    if (lift <= 0.25f || lift <= _forksTargetPosition) return;
    // A carriage swinging past the top must not leave a target above the limit.
    _forksTargetPosition = Mathf::Min(lift, _maximumHeight);
    SetCarriageTarget();
}

void Forklift_Controller::LiftDown(float h) {
    // Builds up from 0.25 to 1.5 in one and a quarter seconds. With speedTranslate at 0.1 the
    // target then leads by 0.5 * 0.1 * 1.5, which is 7.5 cm.
    _currentForkDownSpeed = Mathf::Min(_currentForkDownSpeed + Time::deltaTime(), 1.5f);
    float target = h;
    if (_targetRotation == _maximumWychylka) target -= _drabinkaMoveCorrectionWhenAngled;
    float rest = 0;
    if (RestingAbove(rest)) {
        // With no speed the step below is zero and the target is the resting height itself. The
        // speed then builds up from nothing, so the forks do not drop suddenly when the support
        // goes away.
        _currentForkDownSpeed = 0;
        target = rest;
    }
    target -= 0.5f * speedTranslate * _currentForkDownSpeed;
    _forksTargetPosition = Mathf::Min(Mathf::Max(target, 0.0f), _maximumHeight);
    SetCarriageTarget();
    _currentForkUpSpeed = 0.3f;
    ModifyCameraBasedOnForks();
    SetLeverTarget(40);
    // Max gives exactly 0 at the floor, so the equality is reliable. The stop sound plays there
    // once, even if the control stays held.
    if (!SourceOn(_forksAudioSource) && _forksTargetPosition != 0) {
        PlayForkStartMoveSound();
        _forkSoundCanBePlayed = true;
    } else if (_forksTargetPosition == 0 && _forkSoundCanBePlayed) {
        _forkSoundCanBePlayed = false;
        PlayForkStopMoveSound();
    }
}

// Moves _currentRotation towards the angle chosen by ToggleRotation or ToggleRotationFront. The
// limits below are the same expressions those methods assign, so the two values become exactly
// equal and the movement ends.
void Forklift_Controller::Tilt() {
    if (_targetRotation == _currentRotation) {
        if (SourceOn(_forksAngleAudioSource)) PlayForkAngleStopMoveSound();
        return;
    }
    if (!SourceOn(_forksAngleAudioSource)) PlayForkAngleStartMoveSound();
    const float step = Time::deltaTime() / 10;
    // _maximumWychylka has to be negative for these limits to work: the positive side ends at half
    // its size and the negative side at its full size. With -0.1 the tilt runs from -0.1 to 0.05,
    // and at 0.1 per second that whole way takes 1.5 seconds.
    if (_targetRotation > 0) {
        _currentRotation = Mathf::Min(_currentRotation + step, -0.5f * _maximumWychylka);
    } else if (_targetRotation < 0) {
        _currentRotation = Mathf::Max(_currentRotation - step, _maximumWychylka);
    } else {
        _currentRotation = Mathf::MoveTowards(_currentRotation, 0, step);
    }
    // _currentRotation is a component of the quaternion and not an angle in degrees; 0.05 beside a
    // w of 1 is a turn of about 5.7 degrees.
    if (ConfigurableJoint* joint = CarriageJoint()) joint->targetRotation = Quaternion(0, _currentRotation, 0, 1);
}

// Pressing again returns to level. From the forward tilt it goes straight to this one, because any
// other value than the maximum selects the maximum.
void Forklift_Controller::ToggleRotation() {
    _targetRotation = _targetRotation == _maximumWychylka ? 0 : _maximumWychylka;
}

void Forklift_Controller::ToggleRotationFront() {
    const float front = -0.5f * _maximumWychylka;
    _targetRotation = _targetRotation == front ? 0 : front;
}

void Forklift_Controller::RaiseInnerMast() {
    const float h = CarriageHeight();
    // Up to drabinkaPoint the carriage travels alone. Above it the stage takes up the rest along
    // its local z: with a point of 1.5 and a height of 1.8 it stands at 0.3.
    if (!Drabinka || h <= drabinkaPoint) return;
    Transform* stage = Drabinka->transform();
    const Vector3 p = stage->localPosition();
    stage->SetLocalPosition({p.x, p.y, h - drabinkaPoint});
}

void Forklift_Controller::FollowMastTilt() {
    // The tilt happens on the carriage's joint, so the mast has to copy the world rotation. This
    // runs without control as well, which keeps the two aligned while the forklift is parked.
    if (Drabinka2 && Widelki) Drabinka2->transform()->SetRotation(Widelki->transform()->rotation());
}

void Forklift_Controller::ModifyCameraBasedOnForks() {
    if (!_cd) return;
    const float t = _forksTargetPosition;
    // Later lines replace earlier ones, so 3.5 ends with z = -1. From 1 to 2 nothing is written
    // and the camera keeps its previous position, which stops it from jumping back and forth when
    // the forks hover around one height.
    if (t < 1) _cd->targetPos = {0, 0, 1};
    if (t > 2) _cd->targetPos = {0, 0, 0};
    if (t > 3) _cd->targetPos = {0, 0, -1};
    if (!Control("brake")) {
        _currentBackCameraPos = 0;
        return;
    }
    // Builds up to 100 in about a sixth of a second, so the camera rises smoothly when reversing
    // starts. At full value it stands 1.25 high with the forks at 1.5, and 2.5 high with the forks
    // at 2 or more.
    _currentBackCameraPos = Mathf::Min(_currentBackCameraPos + 600 * Time::deltaTime(), 100.0f);
    if (t <= 1) _cd->targetPos = {0, 0.5f, 1};
    if (t > 1) _cd->targetPos = {0, _currentBackCameraPos * 1.25f / 100, 0};
    if (t >= 2) _cd->targetPos = {0, _currentBackCameraPos * 2.5f / 100, -0.5f};
}

// ---------------------------------------------------------------- driver's head

void Forklift_Controller::MoveLookAtObject(float x, float) {
    if (!_lookAtTarget) return;
    Transform* point = _lookAtTarget->transform();
    Vector3 p = point->localPosition();
    // The drift is 0.01 per call, not per second. The band of 0.05 is wider than one step, so the
    // point comes to rest near the middle instead of swinging around it.
    if (x == 0) {
        // Drifts back to looking straight ahead.
        if (p.x > _lookAtStartLocalPos.x + 0.05f) p.x -= 0.01f;
        if (p.x < _lookAtStartLocalPos.x - 0.05f) p.x += 0.01f;
    }
    p.x = Mathf::Clamp(p.x + x, _lookAtMinPosX, _lookAtMaxPosX);
    point->SetLocalPosition(p);
}

void Forklift_Controller::TurnDriverHead(float steering) {
    if (!_lookAtTarget) return;
    Transform* point = _lookAtTarget->transform();
    Transform* reference = nullptr;
    const bool firstPerson = _headCameraTransform && _headCameraTransform->activeSelf();
    // In first person the camera itself is the reference and the look-at point is kept at its
    // start, so steering does not turn the view.
    if (firstPerson) {
        if ((point->localPosition() - _lookAtStartLocalPos).sqrMagnitude() >= 1e-10f) {
            point->SetLocalPosition(_lookAtStartLocalPos);
        }
        reference = _headCameraTransform->transform();
    } else {
        // Steering 30 degrees to the left moves the point by -0.03 per physics step until it meets
        // its limit; with no steering it drifts back.
        MoveLookAtObject(steering / -1000, 0);
        if (_lookAtSource) reference = _lookAtSource->transform();
    }
    if (_lookAtSource) {
        Transform* head = _lookAtSource->transform();
        // LookAt sets the whole rotation anew each time, so the fixed turn after it does not add
        // up from step to step.
        head->LookAt(point->position(), Vector3::up());
        // The head's own axes sit crosswise in the driver rig.
        head->Rotate(Vector3{180, 90, 90}, Space::Self);
    }
    if (!_headCameraTransform || !reference) return;
    Transform* cam = _headCameraTransform->transform();
    const Vector3 look = point->position() - reference->position();
    // LookRotation needs a direction, and a point lying on the reference has none.
    if (look.sqrMagnitude() < 1e-12f) return;
    const Quaternion goal = Quaternion::LookRotation(look, Vector3::up());
    // In third person the inactive head camera is turned along with the head, so it already looks
    // the right way when it is switched on.
    cam->SetRotation(Quaternion::Slerp(cam->rotation(), goal, _headCameraRotateSpeed * Time::deltaTime()));
}
