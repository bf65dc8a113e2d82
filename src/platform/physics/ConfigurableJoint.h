// A joint of six axes: moving along and turning about the joint's X (axis),
// Y (secondaryAxis, made perpendicular to X) and Z (X cross Y). Each axis is
// Locked, Limited (linearLimit metres; angular limits degrees) or Free.
//
// Drives pull towards targetPosition and targetRotation, which are the pose
// of the connected body's frame relative to this body's frame (joint axes,
// from the rest pose). This body therefore moves by -targetPosition relative
// to the connected body: a target (0, 0, -h) raises this body by h along the
// joint's Z. targetRotation is read as X, Y, Z angles (applied X, then Y,
// then Z about the moving axes); the XYAndZ mode drives X with
// angularXDrive and Y, Z with angularYZDrive, Slerp drives all three with
// slerpDrive. Angles of the angular limits follow the same sense.
#pragma once
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTypes.h"

class ConfigurableJoint final : public Joint {
    COMPONENT(ConfigurableJoint)
public:
    Vector3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;

    Vector3 targetPosition;
    Vector3 targetVelocity;
    Quaternion targetRotation;
    Vector3 targetAngularVelocity;  // radians per second about X, Y, Z
    JointDrive xDrive, yDrive, zDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive angularXDrive, angularYZDrive, slerpDrive;

    // The connected body's frame relative to this one, as the drives see it.
    Vector3 currentPosition() const;
    Vector3 currentAngles() const;  // degrees about X, Y, Z

protected:
    Vector3 secondaryAxisLocal() const override { return secondaryAxis; }
    void Setup(Axes& axes) const override;
};
