/*
 * Copies each wheel collider's pose to its visible model every physics step, so the models follow
 * the simulation and never drive it.
 */
#include "props/TruckBasic.h"

#include "platform/engine/Transform.h"

REGISTER_COMPONENT(TruckBasic);

void TruckBasic::Reflect(TypeBuilder<TruckBasic>& t) { t.field("axleInfos", &TruckBasic::axleInfos); }

void TruckBasic::Follow(const Ref<WheelCollider>& wheel, const Ref<GameObject>& model) {
    // A wheel without a collider or a model is skipped; the axle's other side still follows.
    if (!wheel || !model) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    model->transform()->SetPositionAndRotation(position, rotation);
}

void TruckBasic::FixedUpdate() {
    for (const AxleInfo& axle : axleInfos) {
        Follow(axle.leftWheelCollider, axle.leftWheelMesh);
        Follow(axle.rightWheelCollider, axle.rightWheelMesh);
    }
}
