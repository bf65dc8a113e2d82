// Plain records and enumerations of the physics layer: materials, joint
// springs, motors, limits and drives, wheel friction curves. Each record
// reflects its fields, so scene files set them as JSON objects
// ("spring": {"spring": 50, "damper": 5, "targetPosition": 30}).
#pragma once
#include <cstdint>
#include <limits>

#include "platform/engine/Reflection.h"

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Bit flags; the values are those scene files use.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Discrete tests overlaps at the end of each step; the continuous modes
// also sweep the body along its motion so thin walls cannot be skipped.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Whether a query reports trigger colliders; UseGlobal follows
// Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// How two materials' values meet at a contact. When the two colliders ask for
// different modes, the later one in this order wins: Average, Minimum,
// Multiply, Maximum.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);
    static void Reflect(RecordBuilder<PhysicMaterial>& r);
};

// Hinge spring: torque towards targetPosition (degrees).
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
    static void Reflect(RecordBuilder<JointSpring>& r);
};

// Hinge motor: reaches targetVelocity (degrees per second) with at most
// `force` (newton metres); with freeSpin it only ever speeds up, never brakes.
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;
    static void Reflect(RecordBuilder<JointMotor>& r);
};

// Hinge limits in degrees, -180 .. 180.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
    static void Reflect(RecordBuilder<JointLimits>& r);
};

// A symmetric limit: metres for the linear limit, degrees for angles.
struct SoftJointLimit {
    float limit = 0;
    static void Reflect(RecordBuilder<SoftJointLimit>& r);
};

// Spring and damper towards the joint's target, capped at maximumForce
// (newtons, or newton metres for angular drives).
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::max();
    static void Reflect(RecordBuilder<JointDrive>& r);
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };

// Tyre grip as a function of slip: rises linearly from 0 to the extremum,
// falls linearly to the asymptote and stays there; times stiffness. The
// result multiplies the wheel's load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float Evaluate(float slip) const;
    static void Reflect(RecordBuilder<WheelFrictionCurve>& r);
};
