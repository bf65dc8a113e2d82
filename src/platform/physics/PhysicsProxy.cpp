/*
 * Writes and reads the tags that lead from a Bullet collision object back to its component. The
 * user pointer carries no type, so the kind in the second user index must be checked before the
 * cast, and both are set together.
 */
#include "platform/physics/PhysicsProxy.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/Collider.h"

void PhysicsProxy::TagBody(btCollisionObject& object, Rigidbody& body, int layer) {
    object.setUserPointer(&body);
    object.setUserIndex(layer);
    object.setUserIndex2(kBody);
}

void PhysicsProxy::TagCollider(btCollisionObject& object, Collider& collider, int layer) {
    object.setUserPointer(&collider);
    object.setUserIndex(layer);
    object.setUserIndex2(kCollider);
    object.setUserIndex3(collider.dynamicBodiesOnly() ? kDynamicOnly : 0);
}

Rigidbody* PhysicsProxy::BodyOf(const btCollisionObject& object) {
    if (object.getUserIndex2() == kBody) return static_cast<Rigidbody*>(object.getUserPointer());
    if (object.getUserIndex2() == kCollider) return static_cast<Collider*>(object.getUserPointer())->owner_;
    return nullptr;
}

Collider* PhysicsProxy::ColliderOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (object.getUserIndex2() == kBody) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // A body's object stands for several colliders, so without a valid child index, such as
        // the -1 of a missing one, there is no answer.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}
