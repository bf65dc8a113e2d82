// A simulated body. Its colliders are the enabled colliders on its object and
// below it (down to the next body): together they form one compound shape.
// Values are in metres, kilograms, seconds; angular velocity in radians per
// second. See PhysicsSystem.h for when poses move between the transform and
// the simulation.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;
class Collider;
class Transform;
class PhysicsSystem;
class WheelCollider;

class Rigidbody : public Behaviour {
    COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body ignores forces and follows its transform, pushing the
    // dynamic bodies in its way. Switching keeps the pose and zeroes the velocity.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Centre of mass in the body's local space (unscaled); computed from the
    // colliders (by volume) until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2) computed from the colliders.
    Vector3 inertiaTensor() const;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The body's pose; setting it moves the transform (a teleport).
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Moves the body to the pose during the next step: a kinematic body
    // travels there with the matching velocity (it pushes what it meets), a
    // dynamic one is placed there.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // Forces act during the next step and wake the body; kinematic bodies
    // ignore them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class WheelCollider;
    friend class Joint;
    friend class ContactReporter;
    friend class Collider;

    void MarkShapeDirty();
    void MarkModeDirty();
    // Inertia-weighted world-space helpers used by the force accumulators.
    Vector3 ApplyWorldInverseInertia(Vector3 v) const;
    Vector3 ApplyWorldInertia(Vector3 v) const;
    Vector3 ConstrainLinear(Vector3 v) const;
    Vector3 ConstrainAngular(Vector3 v) const;

    // Settings.
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7.0f;
    bool customCenterOfMass_ = false;
    Vector3 customCenter_;

    // Simulation state, managed by PhysicsSystem.
    Transform* transform_ = nullptr;  // cached: the hot loops look at it every step
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    bool registered_ = false;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool modeDirty_ = true;   // kinematic, gravity, constraints, detection
    std::vector<Collider*> solids_;    // compound children, in child order
    std::vector<Collider*> triggers_;  // trigger colliders that ride along
    std::vector<WheelCollider*> wheels_;
    // The simulated frame is the transform's frame times this offset: the
    // centre of mass and the principal axes of inertia.
    Vector3 frameOffset_;
    Quaternion frameRotation_;
    Vector3 unitInertia_{1.0f / 6, 1.0f / 6, 1.0f / 6};  // per kilogram
    bool kinematicInWorld_ = false;
    uint32_t generation_ = 0;  // bumped when the simulated frame moves
    uint64_t syncedVersion_ = 0;
    int depth_ = 0;
    bool pushed_ = false;  // forces or velocity changes wait for the next step
    Vector3 velocityBeforeStep_;
    Vector3 sweepStart_;  // centre of mass before the step, for continuous detection

    // Wishes made before the body exists or before the next step.
    Vector3 pendingVelocity_, pendingAngularVelocity_;
    Vector3 force_, torque_, angularAcceleration_, velocityChange_, angularImpulse_, angularVelocityChange_;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool wakeRequested_ = false;
    bool sleepRequested_ = false;
};
