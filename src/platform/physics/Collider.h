// Base of every collider. A collider belongs to the nearest enabled body on
// its object or above it; without one it is static. Shapes take the
// transform's world scale. Disabling, deactivating or destroying a collider
// removes it at once and ends its contacts silently (no exit hooks).
#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Geometry.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsSystem;
class Rigidbody;
class Transform;

class Collider : public Behaviour {
    COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    // Triggers report overlaps (OnTrigger hooks) and never push anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Read whenever a new contact point forms, so changes act at once.
    PhysicMaterial material;
    // Centre of the shape in the collider's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    // Meets only bodies that forces move: never static colliders, kinematic
    // bodies or their triggers. A walker's hit box waits only for what can
    // strike it, and costs no tests against the floor, the shelves it
    // passes or the other walkers. For triggers and static colliders (a
    // body's solid colliders meet as their body does).
    bool dynamicBodiesOnly() const { return dynamicBodiesOnly_; }
    void SetDynamicBodiesOnly(bool only);

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the simulation sees it.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the collider's own frame at the given world scale, centred
    // on center(); null for colliders without a shape.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const;
    // Volume at the given scale, to share a body's mass among its colliders.
    virtual float Volume(Vector3 scale) const { return 0; }
    // Settings that change the shape call this.
    void MarkShapeDirty();

private:
    friend class PhysicsSystem;
    friend class PhysicsProxy;
    friend class ContactReporter;
    friend class PhysicsQueries;
    friend class WheelCollider;

    bool isTrigger_ = false;
    bool dynamicBodiesOnly_ = false;
    Vector3 center_;

    // Simulation state, managed by PhysicsSystem.
    Transform* transform_ = nullptr;  // cached: the hot loops look at it every step
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // for static colliders and triggers
    Rigidbody* owner_ = nullptr;
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool placed_ = false;  // has a place in the world (child, static or trigger object)
    uint64_t seenVersion_ = 0;
    uint64_t seenOwnerVersion_ = 0;  // the owner's transform version at that time
    Vector3 seenScale_;
    // Pose of the shape relative to the owner's transform (or the world).
    Vector3 relativePosition_;
    Quaternion relativeRotation_;
};
