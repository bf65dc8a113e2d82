/*
 * Works out how two materials' values meet at a contact and how much grip a tyre has at a given
 * slip, and binds the physics records to their scene file keys. Both calculations depend only on
 * their arguments and the record's fields and keep no state between calls. The Reflect functions
 * pair each key with a member, so a renamed key no longer matches files written with the old one.
 */
#include "platform/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
    // The enum's numbers cannot be compared directly: Multiply is 1 and Minimum is 2, yet Multiply
    // has to win over Minimum. This table holds the precedence instead.
    auto rank = [](PhysicMaterialCombine m) {
        switch (m) {
            case PhysicMaterialCombine::Average: return 0;
            case PhysicMaterialCombine::Minimum: return 1;
            case PhysicMaterialCombine::Multiply: return 2;
            case PhysicMaterialCombine::Maximum: return 3;
        }
        return 0;
    };
    PhysicMaterialCombine mode = rank(modeA) >= rank(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
}

void PhysicMaterial::Reflect(RecordBuilder<PhysicMaterial>& r) {
    r.field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    r.field("staticFriction", &PhysicMaterial::staticFriction);
    r.field("bounciness", &PhysicMaterial::bounciness);
    r.field("frictionCombine", &PhysicMaterial::frictionCombine);
    r.field("bounceCombine", &PhysicMaterial::bounceCombine);
}

void JointSpring::Reflect(RecordBuilder<JointSpring>& r) {
    r.field("spring", &JointSpring::spring);
    r.field("damper", &JointSpring::damper);
    r.field("targetPosition", &JointSpring::targetPosition);
}

void JointMotor::Reflect(RecordBuilder<JointMotor>& r) {
    r.field("targetVelocity", &JointMotor::targetVelocity);
    r.field("force", &JointMotor::force);
    r.field("freeSpin", &JointMotor::freeSpin);
}

void JointLimits::Reflect(RecordBuilder<JointLimits>& r) {
    r.field("min", &JointLimits::min);
    r.field("max", &JointLimits::max);
    r.field("bounciness", &JointLimits::bounciness);
}

void SoftJointLimit::Reflect(RecordBuilder<SoftJointLimit>& r) { r.field("limit", &SoftJointLimit::limit); }

void JointDrive::Reflect(RecordBuilder<JointDrive>& r) {
    r.field("positionSpring", &JointDrive::positionSpring);
    r.field("positionDamper", &JointDrive::positionDamper);
    r.field("maximumForce", &JointDrive::maximumForce);
}

float WheelFrictionCurve::Evaluate(float slip) const {
    // Grip depends on the size of the slip only; the caller supplies the direction.
    float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // An extremum at slip 0 would divide 0 by 0 here, so the peak value is returned directly.
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // The divisor is positive, because this branch needs asymptoteSlip above s and s above
        // extremumSlip. With the default curve a slip of -0.6 gives t = 0.5 and a grip of 0.75.
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

void WheelFrictionCurve::Reflect(RecordBuilder<WheelFrictionCurve>& r) {
    r.field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    r.field("extremumValue", &WheelFrictionCurve::extremumValue);
    r.field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    r.field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    r.field("stiffness", &WheelFrictionCurve::stiffness);
}
