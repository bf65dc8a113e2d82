// Which objects may touch, and what friction and bounce their contacts get.
// Two objects touch only if at least one belongs to a body, they belong to
// different bodies, their layers collide, and (unless one is a trigger) at
// least one of them is dynamic. A collider that meets dynamic bodies only
// pairs with nothing else.
#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class PhysicsSystem;
class btCollisionObject;
struct btCollisionObjectWrapper;
class btManifoldPoint;

class CollisionFilter final : public btOverlapFilterCallback {
public:
    // Installs the material callback until destroyed.
    explicit CollisionFilter(const PhysicsSystem& system);
    ~CollisionFilter() override;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool Admits(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    // A new contact point takes its friction from the two colliders'
    // materials: static friction while the surfaces hardly slide against each
    // other, dynamic friction once they do.
    static bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                               const btCollisionObjectWrapper* wrap1, int part1, int index1);
    const PhysicsSystem& system_;
};
