/*
 * Maps the limits, motor and spring of a hinge onto one axis of the base Joint. The settings are
 * in degrees and the axis in radians with the opposite sign, so values are negated and converted
 * both when written and when read back. A motor takes precedence: with both switched on, the
 * spring is ignored.
 */
#include "platform/physics/HingeJoint.h"

#include <limits>

#include "platform/math/Mathf.h"

REGISTER_COMPONENT(HingeJoint);

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.base<Joint>();
    t.field("useMotor", &HingeJoint::useMotor);
    t.field("motor", &HingeJoint::motor);
    t.field("useSpring", &HingeJoint::useSpring);
    t.field("spring", &HingeJoint::spring);
    t.field("useLimits", &HingeJoint::useLimits);
    t.field("limits", &HingeJoint::limits);
    t.readonly("angle", &HingeJoint::angle);
    t.readonly("velocity", &HingeJoint::velocity);
}

// The joint's X angle is the connected body relative to this one, the
// opposite of the hinge angle.
namespace {
constexpr int kHingeAxis = 3;
}

float HingeJoint::angle() const {
    ReadState();
    return -axisPosition(kHingeAxis) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    ReadState();
    return -axisVelocity(kHingeAxis) * Mathf::Rad2Deg;
}

void HingeJoint::Setup(Axes& axes) const {
    Axis& hinge = axes[kHingeAxis];
    hinge.motion = Motion::Free;
    if (useLimits) {
        hinge.motion = Motion::Limited;
        // Negating swaps the ends, so max supplies the low bound: limits of -10 to 90 degrees
        // become -90 to 10.
        hinge.low = -limits.max * Mathf::Deg2Rad;
        hinge.high = -limits.min * Mathf::Deg2Rad;
    }
    if (useMotor) {
        float target = motor.targetVelocity;
        float current = -axisVelocity(kHingeAxis) * Mathf::Rad2Deg;
        // A free-spinning motor only pushes; it never holds the hinge back.
        bool coasting = motor.freeSpin && ((target >= 0 && current >= target) || (target < 0 && current <= target));
        // With freeSpin and a target of 100, the motor drives at 80 degrees per second and lets go
        // at 120; without freeSpin it stays on at 120 too.
        hinge.drive = !coasting;
        hinge.velocityOnly = true;
        hinge.targetVelocity = -target * Mathf::Deg2Rad;
        hinge.maxForce = motor.force;
    } else if (useSpring) {
        hinge.drive = true;
        hinge.spring = spring.spring;
        hinge.damper = spring.damper;
        hinge.target = -spring.targetPosition * Mathf::Deg2Rad;
        hinge.maxForce = std::numeric_limits<float>::max();
    }
}
