// The level's orbit camera, on the main camera. It looks down on the
// warehouse at a fixed pitch from one of four diagonal directions (iso),
// straight down (top), or hands over to the driver's head camera (first
// person). The pivot (`_rotationTarget`) holds the orientation the camera
// eases towards and the point it stands at. It follows the forklift's forks
// with a smooth spring, turns in 90° steps on swipes, buttons and keys,
// zooms by pinch or mouse wheel within limits, lets the player pan by
// dragging until a forklift is entered, and of the level's wall sets shows
// the one that fits the view, so the walls between the camera and the
// forklift are the low ones.
#pragma once
#include "camera/OccluderFade.h"
#include "camera/Swipe.h"
#include "core/LevelEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class Camera;
class GameObject;
class Transform;

class CameraDrag : public Behaviour {
    COMPONENT(CameraDrag)
public:
    static constexpr float kIsoPitch = 30;
    static constexpr float kTopPitch = 90;
    // After a switch to the top or first-person view the iso walls stay
    // this long before the top set replaces them.
    static constexpr float kTopWallsDelay = 0.2f;

    bool _cameraFollow = true;
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    // Follow offset in the target's local space, written by the forks logic,
    // and a further offset from camera zones.
    Vector3 targetPos;
    Vector3 modifierTargetPos;
    // Drag-to-pan state: the grabbed world point and the pointer's offset
    // from the camera.
    Vector3 Origin;
    Vector3 Diference;
    bool Drag = false;
    float minimumCameraSize = 2;
    float maximumCameraSize = 8;
    // The orthographic size the level opens at (0 keeps what the camera has).
    // Applied when the scene starts, after the interface woke and set its own
    // close view: the player should see the forklift with room around it for
    // the interface, and the pallet or zone ahead, without having to zoom.
    float defaultCameraSize = 0;
    // Orthographic size per pixel of pinch; the wheel moves -200 times this per unit.
    float orthoZoomSpeed = 0.01f;
    Ref<Transform> target;
    float smoothTime = 0.6f;
    // Degrees of yaw per centimetre of finger travel in free rotation.
    float freeRotationSpeed = 10;
    Vector3 velocity;
    Ref<GameObject> _wallsTop;
    Ref<GameObject> _walls45;
    Ref<GameObject> _walls135;
    Ref<GameObject> _walls225;
    Ref<GameObject> _walls315;
    // The building's look while the forklift is outside; levels without an
    // outdoor area have none, which switches the outside logic off.
    Ref<GameObject> _playerOutsideState;
    bool _playerIsInsideOfTheWarehouse = false;
    bool _isoCamera = true;
    bool _topCamera = false;
    bool _fppCamera = false;
    bool _vehicleMode = false;
    bool _rotationModeFree = false;
    bool _cameraMoving = false;
    // Fraction of the remaining turn per second of frame time.
    float rotationSpeed = 0.1f;
    Ref<Transform> _rotationTarget;
    Vector3 _lastIsoVector;
    int _cameraPosition = 45;
    bool swiping = false;
    bool _pinching = false;
    float _pinchDelay = 0.5f;
    float _pinchDelayCurrent = 0;
    Vector3 _swipeRotationStart;

    bool VehicleMode() const { return _vehicleMode; }
    void SetVehicleMode(bool on) { _vehicleMode = on; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // What currently fades because it hides the forklift.
    const OccluderFade& occluders() const { return _occluders; }

    // View operations; all but the last two do nothing while the game is paused.
    void SetCameraIsometricView();
    void SetCameraTopView();
    void SetCameraFPP();
    void SetCameraRight(bool right);
    void ResetCameraToDefault();
    void SetIsoRotationNow();

    void PlayerIsInside();
    void PlayerIsOutside();
    void HideWalls(float id);
    void ResetWalls();
    void ShowTopWalls();

    void ModifyTargetPos(float x, float y, float z) { targetPos = {x, y, z}; }
    void ModifyModifierTargetPos(float x, float y, float z) { modifierTargetPos = {x, y, z}; }
    void AssignNewTarget(Ref<Transform> newTarget) { target = newTarget; }
    void ToggleCameraFollow() { _cameraFollow = true; }
    void ToggleCameraNoFollow() { _cameraFollow = false; }
    void RotationModeFreeOn() { _rotationModeFree = true; }
    void RotationModeFreeOff();
    void SetCameraRightFree(float dist);
    void SetCameraLeftFree(float dist);

    // Swipe handlers, subscribed to the gesture detector.
    void OnSwipeDetected(Swipe swipeDirection, Vector2 swipeVelocity, float distance);
    void OnSwipe(SwipeContinous swipeDirection, float distance);

    // The isometric quadrant after a right (true) or left turn from `from`.
    static int NextQuadrant(int from, bool right);
    // The wall set shown for a view yaw in the isometric view: 45, 135, 225
    // or 315, or 0 for a yaw outside every sector.
    static int WallSetForYaw(float id);

private:
    OccluderFade _occluders;
    static bool TimeRunning();
    bool ForkliftOutside() const { return !_playerIsInsideOfTheWarehouse; }
    bool TopWallsView() const { return _topCamera || _fppCamera; }
    InterfaceState Interface() const;
    bool TouchingControls() const;
    bool CameraControlLocked() const;
    bool ControlsLocked() const;
    Camera* OwnCamera() const;
    float PivotLocalYaw() const;
    void SetPivotAngles(Vector3 euler);
    void SetViewFlags(bool iso, bool top, bool fpp);
    void ChangeView(float pitch, bool iso, bool top, bool fpp);
    void SetFreeYaw(float yaw);
    void SetIsoWallsActive(bool active);
    // Up and down swipes go through the interface, which also switches the
    // driver's head cameras and plays its click.
    void AskInterfaceForView(bool iso);

    void FadeOccluders();
    void TrackContinuousSwipe();
    void Turn();
    bool TurnSettled() const;
    void Follow();
    void PanDrag();
    void CountDownPinch(float dt);
    void PinchZoom();
    void WheelZoom();
    void ApplyZoom(float change);
    void SetZoom(float size);
};
