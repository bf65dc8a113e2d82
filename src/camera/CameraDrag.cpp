/*
 * Eases the level's camera towards a pivot transform instead of moving it directly. View changes,
 * swipe steps and free rotation write the pivot's angles and raise `_cameraMoving`; LateUpdate
 * then turns the camera to the pivot, moves it, fades what hides the forklift and applies drag and
 * zoom. The view flags and the inside/outside flag decide which wall set is active, so they have
 * to be set before HideWalls or ResetWalls runs. Time scale zero stops the frame work and most
 * view operations. The swipe subscriptions made in Start are taken back in OnDestroy.
 */
#include "camera/CameraDrag.h"

#include <cmath>

#include "camera/SwipeManager.h"
#include "core/LevelEvents.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(CameraDrag);

namespace {
// A turn counts as done once one axis is within a tenth of a degree and the
// other has arrived. "Arrived" allows a thousandth of a degree: with small
// steps (a slow turn rate at a high frame rate) the eased rotation stops a
// few float steps short of the pivot, and waiting for an exact match would
// leave the camera turning, and the pan blocked, for good.
constexpr float kSettleDegrees = 0.1f;
constexpr float kArrivedDegrees = 1e-3f;
// Negative, so a positive wheel axis shrinks the orthographic size and zooms in: an axis of 0.1 at
// a zoom speed of 0.01 changes the size by 0.1 * 0.01 * -200 = -0.2.
constexpr float kWheelZoomFactor = -200;

// Accepts an empty reference, so a level may lack some wall sets or the outside look.
void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void CameraDrag::Reflect(TypeBuilder<CameraDrag>& t) {
    t.field("_cameraFollow", &CameraDrag::_cameraFollow);
    t.field("_uiManager", &CameraDrag::_uiManager);
    t.field("targetPos", &CameraDrag::targetPos);
    t.field("modifierTargetPos", &CameraDrag::modifierTargetPos);
    t.field("Origin", &CameraDrag::Origin);
    t.field("Diference", &CameraDrag::Diference);
    t.field("Drag", &CameraDrag::Drag);
    t.field("minimumCameraSize", &CameraDrag::minimumCameraSize);
    t.field("maximumCameraSize", &CameraDrag::maximumCameraSize);
    t.field("defaultCameraSize", &CameraDrag::defaultCameraSize);
    t.field("orthoZoomSpeed", &CameraDrag::orthoZoomSpeed);
    t.field("target", &CameraDrag::target);
    t.field("smoothTime", &CameraDrag::smoothTime);
    t.field("freeRotationSpeed", &CameraDrag::freeRotationSpeed);
    t.field("velocity", &CameraDrag::velocity);
    t.field("_wallsTop", &CameraDrag::_wallsTop);
    t.field("_walls45", &CameraDrag::_walls45);
    t.field("_walls135", &CameraDrag::_walls135);
    t.field("_walls225", &CameraDrag::_walls225);
    t.field("_walls315", &CameraDrag::_walls315);
    t.field("_playerOutsideState", &CameraDrag::_playerOutsideState);
    t.field("_playerIsInsideOfTheWarehouse", &CameraDrag::_playerIsInsideOfTheWarehouse);
    t.field("_isoCamera", &CameraDrag::_isoCamera);
    t.field("_topCamera", &CameraDrag::_topCamera);
    t.field("_fppCamera", &CameraDrag::_fppCamera);
    t.field("_vehicleMode", &CameraDrag::_vehicleMode);
    t.property("VehicleMode", &CameraDrag::VehicleMode, &CameraDrag::SetVehicleMode);
    t.field("_rotationModeFree", &CameraDrag::_rotationModeFree);
    t.field("_cameraMoving", &CameraDrag::_cameraMoving);
    t.field("rotationSpeed", &CameraDrag::rotationSpeed);
    t.field("_rotationTarget", &CameraDrag::_rotationTarget);
    t.field("_lastIsoVector", &CameraDrag::_lastIsoVector);
    t.field("_cameraPosition", &CameraDrag::_cameraPosition);
    t.field("swiping", &CameraDrag::swiping);
    t.field("_pinching", &CameraDrag::_pinching);
    t.field("_pinchDelay", &CameraDrag::_pinchDelay);
    t.field("_pinchDelayCurrent", &CameraDrag::_pinchDelayCurrent);
    t.field("_swipeRotationStart", &CameraDrag::_swipeRotationStart);
    t.op("SetCameraIsometricView", &CameraDrag::SetCameraIsometricView);
    t.op("SetCameraTopView", &CameraDrag::SetCameraTopView);
    t.op("SetCameraFPP", &CameraDrag::SetCameraFPP);
    t.op("SetCameraRight", &CameraDrag::SetCameraRight);
    t.op("ResetCameraToDefault", &CameraDrag::ResetCameraToDefault);
    t.op("SetIsoRotationNow", &CameraDrag::SetIsoRotationNow);
    t.op("PlayerIsInside", &CameraDrag::PlayerIsInside);
    t.op("PlayerIsOutside", &CameraDrag::PlayerIsOutside);
    t.op("HideWalls", &CameraDrag::HideWalls);
    t.op("ResetWalls", &CameraDrag::ResetWalls);
    // ResetWalls schedules and cancels this operation by the same name as a string, so the names
    // have to change together.
    t.op("ShowTopWalls", &CameraDrag::ShowTopWalls);
    t.op("ModifyTargetPos", &CameraDrag::ModifyTargetPos);
    t.op("ModifyModifierTargetPos", &CameraDrag::ModifyModifierTargetPos);
    t.op("AssignNewTarget", &CameraDrag::AssignNewTarget);
    t.op("ToggleCameraFollow", &CameraDrag::ToggleCameraFollow);
    t.op("ToggleCameraNoFollow", &CameraDrag::ToggleCameraNoFollow);
    t.op("RotationModeFreeOn", &CameraDrag::RotationModeFreeOn);
    t.op("RotationModeFreeOff", &CameraDrag::RotationModeFreeOff);
    t.op("SetCameraRightFree", &CameraDrag::SetCameraRightFree);
    t.op("SetCameraLeftFree", &CameraDrag::SetCameraLeftFree);
}

// A right turn takes 90 degrees off and a left turn adds 90, wrapping round: from 45, right gives
// 315 and left gives 135. A value that is no quadrant goes back to 45.
int CameraDrag::NextQuadrant(int from, bool right) {
    switch (from) {
        case 45: return right ? 315 : 135;
        case 135: return right ? 45 : 225;
        case 225: return right ? 135 : 315;
        case 315: return right ? 225 : 45;
        default: return 45;
    }
}

// The sectors are half-open quarters: 89.9 belongs to 45, and 90 already to 135. A yaw a fraction
// below zero, such as -0.5, still counts as 45. The angle is not wrapped, so 360 gives 0, for
// which HideWalls shows no iso set.
int CameraDrag::WallSetForYaw(float id) {
    if (id > -1 && id < 90) return 45;
    if (id >= 270 && id < 360) return 315;
    if (id >= 180 && id < 270) return 225;
    if (id >= 90 && id < 180) return 135;
    return 0;
}

bool CameraDrag::TimeRunning() { return Time::timeScale() != 0; }

// Reads the interface's state afresh on each call. Without an interface the callers get a default
// state, so they need no null check of their own.
InterfaceState CameraDrag::Interface() const { return _uiManager ? LevelEvents::Get().ReadInterface() : InterfaceState{}; }
bool CameraDrag::TouchingControls() const { return Interface().touchingControls; }
bool CameraDrag::CameraControlLocked() const { return Interface().cameraControlLocked; }
bool CameraDrag::ControlsLocked() const { return Interface().controlsLocked; }

Camera* CameraDrag::OwnCamera() const { return GetComponent<Camera>(); }

float CameraDrag::PivotLocalYaw() const { return _rotationTarget ? _rotationTarget->localEulerAngles().y : 0; }

// Fills the countdown before the first pinch; left at zero, it would end that pinch on the next
// frame.
void CameraDrag::Awake() { _pinchDelayCurrent = _pinchDelay; }

void CameraDrag::Start() {
    // The opening size passes through the same limits as the player's zoom: 10 with a maximum of 8
    // opens at 8.
    if (defaultCameraSize > 0) SetZoom(defaultCameraSize);
    // The wall sets already show low walls towards the camera.
    for (GameObject* set : {_wallsTop.get(), _walls45.get(), _walls135.get(), _walls225.get(), _walls315.get()})
        _occluders.Keep(set);
    HideWalls(45);
    // Pivot, swipe base and last iso angles begin equal, so a reset or a free rotation before any
    // turn starts from the 45 quadrant.
    const Vector3 start{kIsoPitch, 45, 0};
    SetPivotAngles(start);
    _swipeRotationStart = start;
    _lastIsoVector = start;
    // A reference that is already set survives when the search finds nothing.
    if (Behaviour* ui = LevelEvents::FindInterface()) _uiManager = ui;
    // The handlers hold a reference and test it before each call. Both subscriptions are keyed by
    // `this`, the key OnDestroy removes them with.
    const Ref<CameraDrag> self(this);
    SwipeManager::AddOnSwipeDetected(this, [self](Swipe dir, Vector2 swipeVelocity, float distance) {
        if (self) self->OnSwipeDetected(dir, swipeVelocity, distance);
    });
    SwipeManager::AddOnSwipe(this, [self](SwipeContinous dir, float distance) {
        if (self) self->OnSwipe(dir, distance);
    });
}

// The faded objects belong to the level, not to the camera, so they get their own materials back
// before the fader goes.
void CameraDrag::OnDestroy() {
    SwipeManager::RemoveOnSwipeDetected(this);
    SwipeManager::RemoveOnSwipe(this);
    _occluders.RestoreAll();
}

void CameraDrag::SetPivotAngles(Vector3 euler) {
    if (_rotationTarget) _rotationTarget->SetLocalEulerAngles(euler);
}

void CameraDrag::SetViewFlags(bool iso, bool top, bool fpp) {
    _isoCamera = iso;
    _topCamera = top;
    _fppCamera = fpp;
}

// The new pitch is combined with the camera's present yaw, not the pivot's. A switch in the middle
// of a turn therefore stays at the yaw reached so far.
void CameraDrag::ChangeView(float pitch, bool iso, bool top, bool fpp) {
    SetPivotAngles({pitch, transform()->localEulerAngles().y, 0});
    // In first-person view the driver's head camera takes over; the interface switches it on.
    if (Camera* cam = OwnCamera()) cam->SetEnabled(!fpp);
    // The flags have to change before the callers update the walls, because HideWalls and
    // ResetWalls choose by them.
    SetViewFlags(iso, top, fpp);
    _cameraMoving = true;
}

void CameraDrag::SetCameraIsometricView() {
    if (!TimeRunning()) return;
    ChangeView(kIsoPitch, true, false, false);
    HideWalls(static_cast<float>(_cameraPosition));
}

void CameraDrag::SetCameraTopView() {
    if (!TimeRunning()) return;
    ChangeView(kTopPitch, false, true, false);
    // Calls ResetWalls and not HideWalls, which would show the top set at once; this way the
    // change of walls waits for the delay.
    ResetWalls();
}

void CameraDrag::SetCameraFPP() {
    if (!TimeRunning()) return;
    ChangeView(kTopPitch, false, false, true);
    ResetWalls();
}

// Steps from the stored quadrant, not from the camera's present angle, so quick repeats add up to
// whole quarters: two right turns from 45 aim at 315 and then 225, even if the first has not
// finished. From the top view it also tilts back to the iso pitch.
void CameraDrag::SetCameraRight(bool right) {
    if (!TimeRunning() || _fppCamera) return;
    _cameraPosition = NextQuadrant(_cameraPosition, right);
    SetPivotAngles({kIsoPitch, static_cast<float>(_cameraPosition), 0});
    if (_rotationTarget) _lastIsoVector = _rotationTarget->localEulerAngles();
    SetViewFlags(true, false, false);
    _cameraMoving = true;
    // HideWalls alone would not always do this: while the forklift is outside a building with an
    // outside look, ResetWalls returns before it reaches the top set.
    SetActive(_wallsTop, false);
    HideWalls(static_cast<float>(_cameraPosition));
}

// Has no pause check. Called while paused, it changes the pivot, flags and walls at once, but the
// camera turns only when time runs again, since LateUpdate returns early until then.
void CameraDrag::ResetCameraToDefault() {
    SetPivotAngles(_lastIsoVector);
    if (Camera* cam = OwnCamera()) cam->SetEnabled(true);
    SetViewFlags(true, false, false);
    _cameraMoving = true;
    HideWalls(static_cast<float>(_cameraPosition));
}

void CameraDrag::SetIsoRotationNow() {
    const Vector3 start{kIsoPitch, 45, 0};
    SetPivotAngles(start);
    // Takes the pivot's rotation in one go, without the easing in Turn, so it also shows while
    // paused.
    if (_rotationTarget) transform()->SetRotation(_rotationTarget->rotation());
    // The view now looks from the first quadrant: the next turn and a reset
    // must start from there, not from the quadrant the camera left.
    _cameraPosition = 45;
    _lastIsoVector = start;
}

// While paused only the flag changes, because the view operation it calls returns early.
void CameraDrag::RotationModeFreeOff() {
    _rotationModeFree = false;
    SetCameraIsometricView();
}

// Keeps the camera's present pitch and sets only the yaw; Turn then eases towards it.
void CameraDrag::SetFreeYaw(float yaw) {
    SetPivotAngles({transform()->localEulerAngles().x, yaw, 0});
    _cameraMoving = true;
}

// `dist` is the whole travel since the swipe began, not the step since the last call, because the
// yaw is counted from the angles stored at its start. From 45 with a speed of 10, a distance of 2
// gives 25 here and 65 in SetCameraLeftFree.
void CameraDrag::SetCameraRightFree(float dist) { SetFreeYaw(_swipeRotationStart.y - freeRotationSpeed * dist); }

void CameraDrag::SetCameraLeftFree(float dist) { SetFreeYaw(_swipeRotationStart.y + freeRotationSpeed * dist); }

// ---- the building's walls

void CameraDrag::PlayerIsInside() {
    // Repeated calls while already inside end here, so the walls are rebuilt only on a real
    // change.
    if (_playerIsInsideOfTheWarehouse) return;
    Debug::Log("PlayerInsideCalled");
    // Has to flip before HideWalls, which reads it through ForkliftOutside.
    _playerIsInsideOfTheWarehouse = true;
    HideWalls(PivotLocalYaw());
}

void CameraDrag::PlayerIsOutside() {
    if (!_playerIsInsideOfTheWarehouse) return;
    Debug::Log("PlayerOutsideCalled");
    _playerIsInsideOfTheWarehouse = false;
    SetActive(_playerOutsideState, true);
    HideWalls(PivotLocalYaw());
}

void CameraDrag::SetIsoWallsActive(bool active) {
    SetActive(_walls45, active);
    SetActive(_walls315, active);
    SetActive(_walls225, active);
    SetActive(_walls135, active);
}

// Shows the one wall set that fits the yaw `id` and puts the others away. Inside with the iso
// view, 300 first switches all sets off through ResetWalls and then turns `_walls315` on. Callers
// pass either a quadrant or the pivot's yaw.
void CameraDrag::HideWalls(float id) {
    // Driving out of the building: only its outside look shows.
    if (_playerOutsideState && ForkliftOutside() && !_playerOutsideState->activeSelf()) {
        SetActive(_wallsTop, false);
        SetIsoWallsActive(false);
        SetActive(_playerOutsideState, true);
        return;
    }
    ResetWalls();
    if (TopWallsView()) {
        // The top set appears at once, while the iso sets go only when the ShowTopWalls that
        // ResetWalls has just scheduled runs.
        SetActive(_wallsTop, true);
        return;
    }
    switch (WallSetForYaw(id)) {
        case 45: SetActive(_walls45, true); break;
        case 315: SetActive(_walls315, true); break;
        case 225: SetActive(_walls225, true); break;
        case 135: SetActive(_walls135, true); break;
        default: break;
    }
}

void CameraDrag::ResetWalls() {
    if (_playerOutsideState && ForkliftOutside()) return;
    // A switch still pending from a top view would otherwise fire after the return to iso and
    // replace the iso walls with the top set. Cancelling first also keeps repeated calls from
    // piling up.
    CancelInvoke("ShowTopWalls");
    if (TopWallsView()) {
        // The iso walls stay a moment while the camera tilts up.
        Invoke("ShowTopWalls", kTopWallsDelay);
        return;
    }
    SetActive(_wallsTop, false);
    // Past the first check the forklift is inside whenever the outside look exists.
    SetActive(_playerOutsideState, false);
    SetIsoWallsActive(false);
}

void CameraDrag::ShowTopWalls() {
    // The forklift may have driven out during the delay, so the place is checked again here.
    if (!ForkliftOutside()) SetActive(_playerOutsideState, false);
    SetActive(_wallsTop, true);
    SetIsoWallsActive(false);
}

// ---- gestures

void CameraDrag::AskInterfaceForView(bool iso) {
    const char* operation = iso ? "SetCameraIso" : "SetCameraTop";
    // The operation is found by name in the type registry, so the camera needs to know only a
    // Behaviour, not the interface's class. With no interface, or one without this operation, the
    // view is changed directly below.
    const TypeInfo* type = _uiManager ? TypeRegistry::Of(*_uiManager) : nullptr;
    if (const OpInfo* op = type ? type->FindOp(operation) : nullptr) {
        Result<Json> done = op->call(_uiManager.get(), Json(nullptr), Automation::PathResolver());
        // A failed call is logged and still counts as handled; the direct change below is only for
        // a missing operation.
        if (!done.ok()) Debug::LogWarning(std::string("CameraDrag: ") + operation + ": " + done.error());
        return;
    }
    // An interface without camera buttons: the view changes all the same.
    if (iso) {
        SetCameraIsometricView();
    } else {
        SetCameraTopView();
    }
}

void CameraDrag::OnSwipeDetected(Swipe swipeDirection, Vector2, float) {
    if (!TimeRunning() || TouchingControls() || !_vehicleMode || ControlsLocked() || CameraControlLocked()) return;
    // The second finger, or a pinch whose delay has not run out, keeps the end of a pinch from
    // being taken for a swipe.
    if (Input::touchCount() > 1 || _pinching) return;
    switch (swipeDirection) {
        case Swipe::Up: AskInterfaceForView(true); break;
        case Swipe::Down: AskInterfaceForView(false); break;
        // The view turns against the finger: a left swipe makes a right turn, such as 45 to 315.
        // In free rotation sideways swipes make no quarter steps.
        case Swipe::Left:
            if (!_rotationModeFree) SetCameraRight(true);
            break;
        case Swipe::Right:
            if (!_rotationModeFree) SetCameraRight(false);
            break;
        default: break;
    }
}

void CameraDrag::OnSwipe(SwipeContinous, float) {}

// ---- each frame

void CameraDrag::LateUpdate() {
    if (!TimeRunning()) return;
    TrackContinuousSwipe();
    Turn();
    Follow();
    FadeOccluders();
    PanDrag();
    // Runs before the early return below, so a pinch also expires while the controls are touched
    // or the first-person view is on.
    CountDownPinch(Time::deltaTime());
    if (TouchingControls() || _fppCamera) return;
    PinchZoom();
    WheelZoom();
}

// Acts only on the two edges of a continuous swipe. The start stores the pivot's angles as the
// base for free rotation; the end stores them again and matches the walls to the yaw reached.
void CameraDrag::TrackContinuousSwipe() {
    const bool inProgress = SwipeManager::IsSwipingContinous();
    const Vector3 pivotAngles = _rotationTarget ? _rotationTarget->localEulerAngles() : Vector3{};
    if (swiping && !inProgress) {
        swiping = false;
        _swipeRotationStart = pivotAngles;
        HideWalls(pivotAngles.y);
    } else if (!swiping && inProgress) {
        _swipeRotationStart = pivotAngles;
        swiping = true;
    }
}

void CameraDrag::Turn() {
    if (!_cameraMoving || !Camera::main() || !_rotationTarget) return;
    Transform* self = transform();
    // Each frame closes a share of the angle that is left: a speed of 5 at 0.02 s takes a tenth of
    // it. The steps keep shrinking, so the end needs the tolerance in TurnSettled and the snap
    // below.
    self->SetRotation(Quaternion::Slerp(self->rotation(), _rotationTarget->rotation(), rotationSpeed * Time::deltaTime()));
    if (!TurnSettled()) return;
    _cameraMoving = false;
    self->SetLocalEulerAngles(_rotationTarget->localEulerAngles());
    // A free rotation can end in another quarter than it began in, so the walls are chosen again
    // from the final yaw.
    HideWalls(PivotLocalYaw());
}

// DeltaAngle measures the short way round, so 359.95 and 0 are 0.05 apart. Off by 0.05 in yaw and
// 0.0005 in pitch is settled; off by 0.05 in both is not. Turn has checked the pivot before
// calling.
bool CameraDrag::TurnSettled() const {
    const Vector3 mine = transform()->eulerAngles();
    const Vector3 aim = _rotationTarget->eulerAngles();
    const float yaw = std::fabs(Mathf::DeltaAngle(aim.y, mine.y));
    const float pitch = std::fabs(Mathf::DeltaAngle(aim.x, mine.x));
    return (yaw <= kSettleDegrees && pitch <= kArrivedDegrees) || (yaw <= kArrivedDegrees && pitch <= kSettleDegrees);
}

// Whatever stands between the camera and the driven forklift turns see-through;
// the driver's own view needs none of it.
void CameraDrag::FadeOccluders() {
    Camera* camera = OwnCamera();
    if (!camera || _fppCamera) {
        _occluders.RestoreAll();
        return;
    }
    GameObject* forklift = Interface().drivenForklift;
    // The target's root stands in only where there is no interface. With an interface and no
    // driven forklift this stays null, and Update eases everything back to opaque.
    if (!forklift && !_uiManager && target) forklift = target->root()->gameObject();
    _occluders.Update(*camera, forklift, Time::deltaTime());
}

void CameraDrag::Follow() {
    Transform* self = transform();
    const float dt = Time::deltaTime();
    if (target && _cameraFollow) {
        // The offsets are in the target's own space, so the follow point swings round with the
        // target as it turns.
        const Vector3 followPoint = target->TransformPoint(targetPos + modifierTargetPos);
        const Vector3 next = Vector3::SmoothDamp(self->position(), followPoint, velocity, smoothTime, Mathf::Infinity, dt);
        self->SetPosition(next);
        // The pivot is carried along, so when following stops it already lies where the camera is
        // and the view does not jump.
        if (_rotationTarget) _rotationTarget->SetPosition(next);
        return;
    }
    if (!_rotationTarget) return;
    // A tenth of the smoothing time, 0.06 s for 0.6, keeps the camera close behind a pivot that is
    // being dragged.
    self->SetPosition(
        Vector3::SmoothDamp(self->position(), _rotationTarget->position(), velocity, smoothTime / 10, Mathf::Infinity, dt));
}

void CameraDrag::PanDrag() {
    Camera* cam = OwnCamera();
    // Ending the drag here makes the next press grab a new point instead of pulling the view back
    // to the old one.
    if (!SwipeManager::PointerHeld() || Input::touchCount() > 1 || _cameraMoving || TouchingControls() || !cam) {
        Drag = false;
        return;
    }
    const Vector2 pointer = SwipeManager::PointerPosition();
    const Vector3 under = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // On one axis: the camera at 10 grabs 12. The finger moves to where 13 lies, the offset is 3,
    // and the pivot goes to 12 - 3 = 9; once the camera is there, 12 is under the finger again.
    // With a forklift entered the drag is still tracked, but the pivot stays put.
    Diference = under - transform()->position();
    if (!Drag) {
        Drag = true;
        Origin = under;
    }
    // The grabbed point stays under the finger; the follow step eases the
    // camera to the pivot over the next frames.
    if (!_vehicleMode && _rotationTarget) _rotationTarget->SetPosition(Origin - Diference);
}

// PinchZoom raises the flag each frame two fingers zoom but does not refill the countdown, so
// after they lift the flag lasts at most `_pinchDelay`.
void CameraDrag::CountDownPinch(float dt) {
    if (!_pinching) return;
    _pinchDelayCurrent -= dt;
    if (_pinchDelayCurrent > 0) return;
    _pinching = false;
    _pinchDelayCurrent = _pinchDelay;
}

void CameraDrag::PinchZoom() {
    if (!TimeRunning() || CameraControlLocked() || Input::touchCount() != 2 || TouchingControls()) return;
    _pinching = true;
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    // Taking off each finger's last movement gives last frame's distance. Spreading from 200 to
    // 240 pixels at 0.01 changes the size by -0.4, which zooms in.
    const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = Vector2::Distance(a.position, b.position);
    ApplyZoom((before - now) * orthoZoomSpeed);
}

void CameraDrag::WheelZoom() {
    if (!TimeRunning() || CameraControlLocked()) return;
    const float axis = Input::GetAxis("Mouse ScrollWheel");
    if (axis == 0) return;
    ApplyZoom(axis * orthoZoomSpeed * kWheelZoomFactor);
}

void CameraDrag::ApplyZoom(float change) {
    if (Camera* cam = OwnCamera()) SetZoom(cam->orthographicSize + change);
}

// The opening size, pinch and wheel all pass through here, so the limits hold for each of them.
void CameraDrag::SetZoom(float size) {
    Camera* cam = OwnCamera();
    if (!cam) return;
    // Raised to the minimum first, so crossed limits give the maximum.
    cam->orthographicSize = Mathf::Min(Mathf::Max(size, minimumCameraSize), maximumCameraSize);
}
