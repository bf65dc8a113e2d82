// What a Bullet collision object stands for. Bodies are compound objects
// whose children are the body's solid colliders; static colliders and
// triggers are objects of their own. The object's user pointer names the
// component and its user index holds the layer used for filtering.
#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

class Collider;
class Rigidbody;

class PhysicsProxy {
public:
    static void TagBody(btCollisionObject& object, Rigidbody& body, int layer);
    static void TagCollider(btCollisionObject& object, Collider& collider, int layer);

    // The body an object moves with (its own, or the owner of a trigger), or null.
    static Rigidbody* BodyOf(const btCollisionObject& object);
    // The collider behind an object; childIndex picks the child of a body.
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    static int LayerOf(const btCollisionObject& object) { return object.getUserIndex(); }
    static bool IsTrigger(const btCollisionObject& object) { return !object.hasContactResponse(); }
    // Simulated by forces: a body that is neither static nor kinematic.
    static bool IsDynamic(const btCollisionObject& object) { return !object.isStaticOrKinematicObject(); }
    // A collider object that meets dynamic bodies alone (Collider::dynamicBodiesOnly).
    static bool MeetsDynamicOnly(const btCollisionObject& object) { return object.getUserIndex3() == kDynamicOnly; }

private:
    enum Kind { kBody = 1, kCollider = 2 };
    static constexpr int kDynamicOnly = 1;
};
