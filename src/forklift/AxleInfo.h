// One axle of the forklift: its two physics wheels, the wheel models that
// follow them, and whether it drives and whether it steers.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/WheelCollider.h"

struct AxleInfo {
    Ref<WheelCollider> leftWheelCollider;
    Ref<WheelCollider> rightWheelCollider;
    Ref<GameObject> leftWheelMesh;
    Ref<GameObject> rightWheelMesh;
    // Torque and braking act on this axle.
    bool motor = false;
    bool steering = false;

    static void Reflect(RecordBuilder<AxleInfo>& r) {
        r.field("leftWheelCollider", &AxleInfo::leftWheelCollider);
        r.field("rightWheelCollider", &AxleInfo::rightWheelCollider);
        r.field("leftWheelMesh", &AxleInfo::leftWheelMesh);
        r.field("rightWheelMesh", &AxleInfo::rightWheelMesh);
        r.field("motor", &AxleInfo::motor);
        r.field("steering", &AxleInfo::steering);
    }
};
