#include "platform/physics/PhysicsQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Rays longer than this are cut here (an "infinite" ray).
constexpr float kLongestRay = 10000.0f;

bool ObjectPasses(const btCollisionObject& object, const PhysicsQueries::Filter& filter) {
    if (!filter.hitTriggers && PhysicsProxy::IsTrigger(object)) return false;
    return !filter.ignoreBody || PhysicsProxy::BodyOf(object) != filter.ignoreBody;
}

bool ColliderPasses(const Collider* c, const PhysicsQueries::Filter& filter) {
    if (!c) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((filter.layerMask >> layer) & 1u) != 0;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

RaycastHit PhysicsQueries::MakeHit(Collider* c, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->owner_;
    hit.transform = c->transform();
    return hit;
}

namespace {

// Collects the hits a filter lets through; `all` keeps every one, otherwise
// only the nearest so far.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const PhysicsQueries::Filter& filter, bool all) : filter_(filter), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && ObjectPasses(*object, filter_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsProxy::ColliderOf(*r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!ColliderPasses(c, filter_)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, r.m_hitFraction, FromBt(normal)});
        if (all_) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    struct Hit {
        Collider* collider;
        float fraction;
        Vector3 normal;
    };
    std::vector<Hit> hits;

private:
    const PhysicsQueries::Filter& filter_;
    bool all_;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(const PhysicsQueries::Filter& filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && ObjectPasses(*object, filter_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsProxy::ColliderOf(*r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!ColliderPasses(c, filter_) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        point = FromBt(r.m_hitPointLocal);
        this->normal = FromBt(normal);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Collider* collider = nullptr;
    Vector3 point, normal;

private:
    const PhysicsQueries::Filter& filter_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, const PhysicsQueries::Filter& filter)
        : probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && object != &probe_ && ObjectPasses(*object, filter_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &probe_ ? wrap1 : wrap0;
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (ColliderPasses(c, filter_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    const PhysicsQueries::Filter& filter_;
};

float Reach(float maxDistance) { return std::min(maxDistance, kLongestRay); }
}  // namespace

bool PhysicsQueries::Raycast(PhysicsSystem& system, Vector3 origin, Vector3 direction, float maxDistance,
                             const Filter& filter, RaycastHit& hit) {
    Vector3 d = direction.normalized();
    float reach = Reach(maxDistance);
    if (d.sqrMagnitude() < 0.5f || reach <= 0) return false;
    RayCollector collector(filter, false);
    system.world().rayTest(ToBt(origin), ToBt(origin + d * reach), collector);
    if (collector.hits.empty()) return false;
    const RayCollector::Hit& best = collector.hits.back();
    float distance = best.fraction * reach;
    hit = MakeHit(best.collider, origin + d * distance, best.normal, distance);
    return true;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(PhysicsSystem& system, Vector3 origin, Vector3 direction,
                                                   float maxDistance, const Filter& filter) {
    std::vector<RaycastHit> out;
    Vector3 d = direction.normalized();
    float reach = Reach(maxDistance);
    if (d.sqrMagnitude() < 0.5f || reach <= 0) return out;
    RayCollector collector(filter, true);
    system.world().rayTest(ToBt(origin), ToBt(origin + d * reach), collector);
    for (const RayCollector::Hit& h : collector.hits) {
        float distance = h.fraction * reach;
        out.push_back(MakeHit(h.collider, origin + d * distance, h.normal, distance));
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsQueries::SphereCast(PhysicsSystem& system, Vector3 origin, float radius, Vector3 direction,
                                float maxDistance, const Filter& filter, RaycastHit& hit) {
    Vector3 d = direction.normalized();
    float reach = Reach(maxDistance);
    if (d.sqrMagnitude() < 0.5f || reach <= 0 || radius <= 0) return false;
    btSphereShape sphere(radius);
    SweepCollector collector(filter);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * reach));
    system.world().convexSweepTest(&sphere, from, to, collector);
    if (!collector.collider) return false;
    hit = MakeHit(collector.collider, collector.point, collector.normal, collector.m_closestHitFraction * reach);
    return true;
}

std::vector<Collider*> PhysicsQueries::Overlap(PhysicsSystem& system, btCollisionShape& shape, const btTransform& pose,
                                               const Filter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(probe, filter);
    system.world().contactTest(&probe, collector);
    return collector.found;
}
