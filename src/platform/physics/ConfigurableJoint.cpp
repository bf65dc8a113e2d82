/*
 * Translates the joint's settings into the six Axis entries of the base Joint and reads its pose
 * back. Setup fills axes 0 to 2 from the linear settings and 3 to 5 from the angular ones, turning
 * degrees into radians. Both directions use AnglesXYZ to split a rotation into angles, and the
 * getters call ReadState before they take any value.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <LinearMath/btMatrix3x3.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/BulletMath.h"

REGISTER_COMPONENT(ConfigurableJoint);

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.base<Joint>();
    t.field("secondaryAxis", &ConfigurableJoint::secondaryAxis);
    t.field("xMotion", &ConfigurableJoint::xMotion);
    t.field("yMotion", &ConfigurableJoint::yMotion);
    t.field("zMotion", &ConfigurableJoint::zMotion);
    t.field("angularXMotion", &ConfigurableJoint::angularXMotion);
    t.field("angularYMotion", &ConfigurableJoint::angularYMotion);
    t.field("angularZMotion", &ConfigurableJoint::angularZMotion);
    t.field("linearLimit", &ConfigurableJoint::linearLimit);
    t.field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    t.field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    t.field("angularYLimit", &ConfigurableJoint::angularYLimit);
    t.field("angularZLimit", &ConfigurableJoint::angularZLimit);
    t.field("targetPosition", &ConfigurableJoint::targetPosition);
    t.field("targetVelocity", &ConfigurableJoint::targetVelocity);
    t.field("targetRotation", &ConfigurableJoint::targetRotation);
    t.field("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity);
    t.field("xDrive", &ConfigurableJoint::xDrive);
    t.field("yDrive", &ConfigurableJoint::yDrive);
    t.field("zDrive", &ConfigurableJoint::zDrive);
    t.field("rotationDriveMode", &ConfigurableJoint::rotationDriveMode);
    t.field("angularXDrive", &ConfigurableJoint::angularXDrive);
    t.field("angularYZDrive", &ConfigurableJoint::angularYZDrive);
    t.field("slerpDrive", &ConfigurableJoint::slerpDrive);
    t.readonly("currentPosition", &ConfigurableJoint::currentPosition);
    t.readonly("currentAngles", &ConfigurableJoint::currentAngles);
}

namespace {
// The X, Y, Z angles of a rotation applied as X, then Y, then Z about the
// moving axes (the order the joint measures its own angles in).
Vector3 AnglesXYZ(Quaternion q) {
    // Normalized first, since the formulas below hold only for a pure rotation.
    btMatrix3x3 m(ToBt(q.normalized()));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    btScalar sy = btClamped(m[0][2], btScalar(-1), btScalar(1));
    // For 30 degrees about X, m[1][2] is -0.5 and m[2][2] is 0.866, which gives 30 degrees back.
    // With Y at 90 degrees either way, X and Z turn about the same line and their split is
    // arbitrary.
    return {std::atan2(-m[1][2], m[2][2]), std::asin(sy), std::atan2(-m[0][1], m[0][0])};
}

}  // namespace

Vector3 ConfigurableJoint::currentPosition() const {
    ReadState();
    return {axisPosition(0), axisPosition(1), axisPosition(2)};
}

// Splits the relative rotation directly, without the inverse and negation that Setup applies to
// its target. The two forms agree for a turn about a single axis and differ once several axes
// turn.
Vector3 ConfigurableJoint::currentAngles() const {
    ReadState();
    return AnglesXYZ(relativeRotation()) * Mathf::Rad2Deg;
}

void ConfigurableJoint::Setup(Axes& axes) const {
    auto motionOf = [](ConfigurableJointMotion m) {
        switch (m) {
            case ConfigurableJointMotion::Locked: return Motion::Locked;
            case ConfigurableJointMotion::Limited: return Motion::Limited;
            case ConfigurableJointMotion::Free: break;
        }
        return Motion::Free;
    };
    auto drive = [](Axis& a, const JointDrive& d, float target, float velocity) {
        // A drive without spring and damper stays off, even if it has a target and a maximum
        // force.
        a.drive = d.positionSpring > 0 || d.positionDamper > 0;
        a.spring = d.positionSpring;
        a.damper = d.positionDamper;
        a.maxForce = d.maximumForce;
        a.target = target;
        a.targetVelocity = velocity;
    };
    const ConfigurableJointMotion linear[3] = {xMotion, yMotion, zMotion};
    const JointDrive* linearDrives[3] = {&xDrive, &yDrive, &zDrive};
    for (int i = 0; i < 3; ++i) {
        Axis& a = axes[static_cast<size_t>(i)];
        a.motion = motionOf(linear[i]);
        // One number serves all three axes and both directions: a limit of 0.5 allows -0.5 to 0.5.
        // The bounds are filled in whatever the motion is.
        a.low = -linearLimit.limit;
        a.high = linearLimit.limit;
        drive(a, *linearDrives[i], targetPosition[i], targetVelocity[i]);
    }
    const ConfigurableJointMotion angular[3] = {angularXMotion, angularYMotion, angularZMotion};
    // Only X has separate bounds, and its low one is taken with its own sign, so 20 degrees
    // backwards has to be given as -20. Y and Z mirror one number: 30 becomes -30 to 30 degrees,
    // about -0.524 to 0.524 radians.
    const float lows[3] = {lowAngularXLimit.limit, -angularYLimit.limit, -angularZLimit.limit};
    const float highs[3] = {highAngularXLimit.limit, angularYLimit.limit, angularZLimit.limit};
    bool slerp = rotationDriveMode == RotationDriveMode::Slerp;
    // In Slerp mode the three axes share the settings of slerpDrive, but each still pulls towards
    // its own angle.
    const JointDrive* angularDrives[3] = {slerp ? &slerpDrive : &angularXDrive, slerp ? &slerpDrive : &angularYZDrive,
                                          slerp ? &slerpDrive : &angularYZDrive};
    // The joint's own angles turn the other way round and in the reverse
    // order, so a rotation reads as the negated angles of its inverse.
    Vector3 targets = -AnglesXYZ(Quaternion::Inverse(targetRotation.normalized()));
    // Only the limits need converting here: the targets come out of AnglesXYZ in radians, and
    // targetAngularVelocity is already in radians per second.
    for (int i = 0; i < 3; ++i) {
        Axis& a = axes[static_cast<size_t>(i + 3)];
        a.motion = motionOf(angular[i]);
        a.low = lows[i] * Mathf::Deg2Rad;
        a.high = highs[i] * Mathf::Deg2Rad;
        drive(a, *angularDrives[i], targets[i], targetAngularVelocity[i]);
    }
}
