/*
 * Decides which pairs of collision objects may meet and mixes two materials into each new contact
 * point. The broad phase asks through needBroadphaseCollision and ContactReporter asks Admits
 * directly, so both follow one rule. Materials go through Bullet's global gContactAddedCallback,
 * which the constructor sets and the destructor clears, so the lifetimes of two filters must not
 * overlap.
 */
#include "platform/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Sliding faster than this at a new contact counts as sliding.
constexpr btScalar kSlidingSpeed = 0.05f;

// Includes the part that comes from spin, which is why the point is passed as an offset from the
// centre of mass. Objects that are not rigid bodies count as standing still.
btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body) return {0, 0, 0};
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}
}  // namespace

CollisionFilter::CollisionFilter(const PhysicsSystem& system) : system_(system) {
    gContactAddedCallback = &CollisionFilter::OnContactAdded;
}

CollisionFilter::~CollisionFilter() { gContactAddedCallback = nullptr; }

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return a && b && Admits(*a, *b);
}

bool CollisionFilter::Admits(const btCollisionObject& a, const btCollisionObject& b) const {
    Rigidbody* bodyA = PhysicsProxy::BodyOf(a);
    Rigidbody* bodyB = PhysicsProxy::BodyOf(b);
    if (!bodyA && !bodyB) return false;
    // With the case of no bodies gone, equality here means one shared body.
    if (bodyA == bodyB) return false;
    // Asked both ways round, because either object may carry the restriction.
    if (PhysicsProxy::MeetsDynamicOnly(a) && !PhysicsProxy::IsDynamic(b)) return false;
    if (PhysicsProxy::MeetsDynamicOnly(b) && !PhysicsProxy::IsDynamic(a)) return false;
    bool trigger = PhysicsProxy::IsTrigger(a) || PhysicsProxy::IsTrigger(b);
    if (!trigger && !PhysicsProxy::IsDynamic(a) && !PhysicsProxy::IsDynamic(b)) return false;
    return system_.LayersCollide(PhysicsProxy::LayerOf(a), PhysicsProxy::LayerOf(b));
}

bool CollisionFilter::OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                     const btCollisionObjectWrapper* wrap1, int, int) {
    const auto* c0 = static_cast<const Collider*>(wrap0->getCollisionShape()->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(wrap1->getCollisionShape()->getUserPointer());
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->material;
    const PhysicMaterial& m1 = c1->material;
    btVector3 where = point.getPositionWorldOnB();
    btVector3 relative = PointVelocity(wrap0->getCollisionObject(), where) - PointVelocity(wrap1->getCollisionObject(), where);
    // Takes out the approach along the normal. A relative velocity of (3, -2, 0) on the normal (0,
    // 1, 0) leaves (3, 0, 0); its squared length 9 is above 0.0025, so the point counts as
    // sliding.
    btVector3 tangential = relative - point.m_normalWorldOnB * relative.dot(point.m_normalWorldOnB);
    bool sliding = tangential.length2() > kSlidingSpeed * kSlidingSpeed;
    point.m_combinedFriction = sliding
        ? PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine)
        : PhysicMaterial::Combine(m0.staticFriction, m1.staticFriction, m0.frictionCombine, m1.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}
