// A hinge about `axis` through `anchor`. angle and velocity measure this
// body's turn relative to the connected body (or the world) about the axis
// from the rest pose, in degrees and degrees per second; a positive angle is
// a turn by Quaternion::AngleAxis(angle, axis). The motor (when useMotor) or
// else the spring (when useSpring) acts each step; limits hold the angle in
// [limits.min, limits.max] when useLimits.
#pragma once
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTypes.h"

class HingeJoint final : public Joint {
    COMPONENT(HingeJoint)
public:
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;
    bool useLimits = false;
    JointLimits limits;

    float angle() const;
    float velocity() const;

protected:
    void Setup(Axes& axes) const override;
};
