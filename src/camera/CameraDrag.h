// The level's orbit camera, on the main camera: an orthographic view from one
// of four diagonal directions (or straight down) that follows a target, the
// forklift's forks once a forklift is entered, with a smooth spring. The
// pivot (`_rotationTarget`) holds the orientation the camera eases towards
// and the point it stands at.
//
// This is the part the forklift and the in-level interface rely on: the
// follow offset `targetPos` that the forks logic writes, the target and
// vehicle mode set by EnterForklift, the view operations and the easing of
// position and orientation, and mouse-wheel zoom. Still to come with the
// camera work: swipes and pinch, drag-to-pan before a forklift is entered,
// free rotation and the wall sets (HideWalls, inside/outside the building).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class Transform;
class UIManager;

class CameraDrag : public Behaviour {
    COMPONENT(CameraDrag)
public:
    bool _cameraFollow = true;
    Ref<UIManager> _uiManager;
    // Follow offset in the target's local space, and a further offset from
    // camera zones.
    Vector3 targetPos;
    Vector3 modifierTargetPos;
    float minimumCameraSize = 2;
    float maximumCameraSize = 8;
    float orthoZoomSpeed = 0.01f;
    Ref<Transform> target;
    float smoothTime = 0.6f;
    Vector3 velocity;
    bool _isoCamera = true;
    bool _topCamera = false;
    bool _fppCamera = false;
    bool _vehicleMode = false;
    bool _cameraMoving = false;
    // Fraction of the remaining turn per second of frame time.
    float rotationSpeed = 0.1f;
    Ref<Transform> _rotationTarget;
    Vector3 _lastIsoVector;
    Vector3 _swipeRotationStart;
    int _cameraPosition = 45;

    bool VehicleMode() const { return _vehicleMode; }
    void SetVehicleMode(bool on) { _vehicleMode = on; }

    void Start() override;
    void LateUpdate() override;

    void SetCameraIsometricView();
    void SetCameraTopView();
    void SetCameraFPP();
    void SetCameraRight(bool right);
    void ResetCameraToDefault();
    void SetIsoRotationNow();
    void ModifyTargetPos(float x, float y, float z) { targetPos = {x, y, z}; }
    void ModifyModifierTargetPos(float x, float y, float z) { modifierTargetPos = {x, y, z}; }
    void AssignNewTarget(Ref<Transform> newTarget) { target = newTarget; }
    void ToggleCameraFollow() { _cameraFollow = true; }
    void ToggleCameraNoFollow() { _cameraFollow = false; }

    // The isometric quadrant after a right (true) or left turn from `from`.
    static int NextQuadrant(int from, bool right);

private:
    static bool TimeRunning();
    void SetPivotAngles(Vector3 euler);
    void SetViewFlags(bool iso, bool top, bool fpp);
    void ChangeView(float pitch, bool iso, bool top, bool fpp);
    void Turn();
    void Follow();
    void WheelZoom();
};
