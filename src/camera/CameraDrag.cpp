#include "camera/CameraDrag.h"

#include <cmath>

#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(CameraDrag);

void CameraDrag::Reflect(TypeBuilder<CameraDrag>& t) {
    t.field("_cameraFollow", &CameraDrag::_cameraFollow);
    t.field("_uiManager", &CameraDrag::_uiManager);
    t.field("targetPos", &CameraDrag::targetPos);
    t.field("modifierTargetPos", &CameraDrag::modifierTargetPos);
    t.field("minimumCameraSize", &CameraDrag::minimumCameraSize);
    t.field("maximumCameraSize", &CameraDrag::maximumCameraSize);
    t.field("orthoZoomSpeed", &CameraDrag::orthoZoomSpeed);
    t.field("target", &CameraDrag::target);
    t.field("smoothTime", &CameraDrag::smoothTime);
    t.field("velocity", &CameraDrag::velocity);
    t.field("_isoCamera", &CameraDrag::_isoCamera);
    t.field("_topCamera", &CameraDrag::_topCamera);
    t.field("_fppCamera", &CameraDrag::_fppCamera);
    t.field("_vehicleMode", &CameraDrag::_vehicleMode);
    t.property("VehicleMode", &CameraDrag::VehicleMode, &CameraDrag::SetVehicleMode);
    t.field("_cameraMoving", &CameraDrag::_cameraMoving);
    t.field("rotationSpeed", &CameraDrag::rotationSpeed);
    t.field("_rotationTarget", &CameraDrag::_rotationTarget);
    t.field("_lastIsoVector", &CameraDrag::_lastIsoVector);
    t.field("_swipeRotationStart", &CameraDrag::_swipeRotationStart);
    t.field("_cameraPosition", &CameraDrag::_cameraPosition);
    t.op("SetCameraIsometricView", &CameraDrag::SetCameraIsometricView);
    t.op("SetCameraTopView", &CameraDrag::SetCameraTopView);
    t.op("SetCameraFPP", &CameraDrag::SetCameraFPP);
    t.op("SetCameraRight", &CameraDrag::SetCameraRight);
    t.op("ResetCameraToDefault", &CameraDrag::ResetCameraToDefault);
    t.op("SetIsoRotationNow", &CameraDrag::SetIsoRotationNow);
    t.op("ModifyTargetPos", &CameraDrag::ModifyTargetPos);
    t.op("ModifyModifierTargetPos", &CameraDrag::ModifyModifierTargetPos);
    t.op("AssignNewTarget", &CameraDrag::AssignNewTarget);
    t.op("ToggleCameraFollow", &CameraDrag::ToggleCameraFollow);
    t.op("ToggleCameraNoFollow", &CameraDrag::ToggleCameraNoFollow);
}

int CameraDrag::NextQuadrant(int from, bool right) {
    switch (from) {
        case 45: return right ? 315 : 135;
        case 135: return right ? 45 : 225;
        case 225: return right ? 135 : 315;
        case 315: return right ? 225 : 45;
        default: return 45;
    }
}

bool CameraDrag::TimeRunning() { return Time::timeScale() != 0; }

void CameraDrag::Start() {
    SetPivotAngles({30, 45, 0});
    _swipeRotationStart = {30, 45, 0};
    _lastIsoVector = {30, 45, 0};
    if (GameObject* root = GameObject::Find("UI Root")) _uiManager = root->GetComponent<UIManager>();
}

void CameraDrag::SetPivotAngles(Vector3 euler) {
    if (_rotationTarget) _rotationTarget->SetLocalEulerAngles(euler);
}

void CameraDrag::SetViewFlags(bool iso, bool top, bool fpp) {
    _isoCamera = iso;
    _topCamera = top;
    _fppCamera = fpp;
}

void CameraDrag::ChangeView(float pitch, bool iso, bool top, bool fpp) {
    if (!TimeRunning()) return;
    SetPivotAngles({pitch, transform()->localEulerAngles().y, 0});
    // In first-person view the driver's head camera takes over; the interface switches it on.
    if (Camera* cam = GetComponent<Camera>()) cam->SetEnabled(!fpp);
    SetViewFlags(iso, top, fpp);
    _cameraMoving = true;
}

void CameraDrag::SetCameraIsometricView() { ChangeView(30, true, false, false); }

void CameraDrag::SetCameraTopView() { ChangeView(90, false, true, false); }

void CameraDrag::SetCameraFPP() { ChangeView(90, false, false, true); }

void CameraDrag::SetCameraRight(bool right) {
    if (!TimeRunning() || _fppCamera) return;
    _cameraPosition = NextQuadrant(_cameraPosition, right);
    SetPivotAngles({30, static_cast<float>(_cameraPosition), 0});
    if (_rotationTarget) _lastIsoVector = _rotationTarget->localEulerAngles();
    SetViewFlags(true, false, false);
    _cameraMoving = true;
}

void CameraDrag::ResetCameraToDefault() {
    SetPivotAngles(_lastIsoVector);
    if (Camera* cam = GetComponent<Camera>()) cam->SetEnabled(true);
    SetViewFlags(true, false, false);
    _cameraMoving = true;
}

void CameraDrag::SetIsoRotationNow() {
    SetPivotAngles({30, 45, 0});
    if (_rotationTarget) transform()->SetRotation(_rotationTarget->rotation());
}

void CameraDrag::LateUpdate() {
    if (!TimeRunning()) return;
    Turn();
    Follow();
    WheelZoom();
}

void CameraDrag::Turn() {
    if (!_cameraMoving || !Camera::main() || !_rotationTarget) return;
    Transform* self = transform();
    self->SetRotation(Quaternion::Slerp(self->rotation(), _rotationTarget->rotation(), rotationSpeed * Time::deltaTime()));
    const Vector3 mine = self->eulerAngles();
    const Vector3 pivot = _rotationTarget->eulerAngles();
    const float dYaw = mine.y - pivot.y;
    const float dPitch = mine.x - pivot.x;
    const bool settled = (std::fabs(dYaw) <= 0.1f && dPitch == 0) || (dYaw == 0 && std::fabs(dPitch) <= 0.1f);
    if (!settled) return;
    _cameraMoving = false;
    self->SetLocalEulerAngles(_rotationTarget->localEulerAngles());
}

void CameraDrag::Follow() {
    Transform* self = transform();
    if (target && _cameraFollow) {
        const Vector3 followPoint = target->TransformPoint(targetPos + modifierTargetPos);
        const Vector3 next = Vector3::SmoothDamp(self->position(), followPoint, velocity, smoothTime, Mathf::Infinity, Time::deltaTime());
        self->SetPosition(next);
        if (_rotationTarget) _rotationTarget->SetPosition(next);
        return;
    }
    if (!_rotationTarget) return;
    self->SetPosition(Vector3::SmoothDamp(self->position(), _rotationTarget->position(), velocity, smoothTime / 10,
                                          Mathf::Infinity, Time::deltaTime()));
}

void CameraDrag::WheelZoom() {
    if (_fppCamera) return;
    if (_uiManager && (_uiManager->_touchingControls || _uiManager->_cameraControlLocked)) return;
    const float axis = Input::GetAxis("Mouse ScrollWheel");
    if (axis == 0) return;
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    const float size = cam->orthographicSize + axis * orthoZoomSpeed * -200;
    cam->orthographicSize = Mathf::Min(Mathf::Max(size, minimumCameraSize), maximumCameraSize);
}
