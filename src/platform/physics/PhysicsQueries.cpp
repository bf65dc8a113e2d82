/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world. Each query hands Bullet
 * a collector: needsCollision drops whole objects by trigger state and ignored body, then
 * addSingleResult finds the collider behind a contact and applies the layer mask. Ray hits on
 * boxes and spheres are recomputed exactly before they are compared or stored. The ray and sweep
 * queries turn the fraction along the path into metres and fill in the result through MakeHit.
 */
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

// Checks the layer of the collider's own game object, since the children of one body can sit on
// different layers. The range test keeps the shift within 32 bits. With a mask of ~4, layer 2
// gives bit 0 and is rejected, while layer 3 passes.
bool ColliderPasses(const Collider* c, const PhysicsQueries::Filter& filter) {
    if (!c) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((filter.layerMask >> layer) & 1u) != 0;
}

// For a compound shape Bullet reports the child's index in m_triangleIndex. Without shape info the
// -1 makes ColliderOf return null for a body, while an object with a single collider does not need
// the index.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet casts rays at convex shapes by iteration and stops within about a
// millimetre; a wheel's suspension reads that error as bumps. Boxes and
// spheres get their exact hit instead. False leaves Bullet's answer.
bool ExactBoxHit(const btBoxShape& box, const btTransform& world, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
    // Working in the box's own space turns its faces into three pairs of axis-aligned planes.
    btTransform inv = world.inverse();
    btVector3 o = inv * from;
    btVector3 d = inv.getBasis() * (to - from);
    btVector3 h = box.getHalfExtentsWithMargin();
    // The part of the segment still inside every pair of planes seen so far, as fractions from 0
    // to 1. Each axis can only narrow it, and the box is missed once near passes far.
    btScalar near = 0, far = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to a pair of planes would divide by almost zero. It either stays
        // between them, and the axis sets no bound, or can never hit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        btScalar enter = std::min(t1, t2), leave = std::max(t1, t2);
        if (enter > near) {
            near = enter;
            axis = i;
            // The face entered looks back against the ray. With half extents of 1, a ray from x =
            // -5 to x = 5 enters at (-1 + 5) / 10 = 0.4 through the face with normal (-1, 0, 0).
            side = d[i] > 0 ? -1 : 1;
        }
        far = std::min(far, leave);
        if (near > far) return false;
    }
    if (axis < 0) return false;  // the ray starts inside
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = near;
    normal = world.getBasis() * local;
    return true;
}

bool ExactSphereHit(const btSphereShape& sphere, const btTransform& world, const btVector3& from, const btVector3& to,
                    btScalar& fraction, btVector3& normal) {
    btVector3 d = to - from, m = from - world.getOrigin();
    btScalar r = sphere.getRadius();
    // Coefficients of a*t*t + 2*b*t + c = 0, the points of the segment at distance r from the
    // centre. For r = 1 and a ray from x = -5 to x = 5 they are 100, -50 and 24, so disc is 100
    // and t is (50 - 10) / 100 = 0.4.
    btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
    btScalar disc = b * b - a * c;
    // Rules out a segment without length, a start inside the sphere and a line that misses it,
    // before the division and the square root.
    if (a <= 0 || c < 0 || disc < 0) return false;
    // The smaller root is the near side, where the ray enters.
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (m + d * t) / r;
    return true;
}

void RefineHit(const btCollisionObject& object, int child, const btVector3& from, const btVector3& to,
               btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    btTransform world = object.getWorldTransform();
    if (shape->isCompound() && child >= 0) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child >= compound->getNumChildShapes()) return;
        // A child of a body is placed relative to the compound, so both transforms are needed to
        // put it in the world.
        world = world * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    // Works on copies, so Bullet's fraction and normal stay whole when the shape is neither a box
    // nor a sphere or the exact test gives no hit.
    btScalar t = fraction;
    btVector3 n = normal;
    bool exact = false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        exact = ExactBoxHit(*static_cast<const btBoxShape*>(shape), world, from, to, t, n);
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        exact = ExactSphereHit(*static_cast<const btSphereShape*>(shape), world, from, to, t, n);
    }
    if (!exact) return;
    fraction = t;
    normal = n;
}

}  // namespace

// Needs a non-null collider, which the collectors ensure through ColliderPasses. The normal is
// made unit length here, so callers may pass it as it comes.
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
    // Keeps a reference to the filter, which has to outlive the collector. The end points are kept
    // as well, because RefineHit intersects the same segment again.
    RayCollector(const PhysicsQueries::Filter& filter, bool all, const btVector3& from, const btVector3& to)
        : filter_(filter), all_(all), from_(from), to_(to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && ObjectPasses(*object, filter_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = ChildIndex(r.m_localShapeInfo);
        Collider* c = PhysicsProxy::ColliderOf(*r.m_collisionObject, child);
        // Returning the unchanged fraction lets the ray go on past a rejected collider, so one on
        // a masked layer does not hide what lies behind it.
        if (!ColliderPasses(c, filter_)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btScalar fraction = r.m_hitFraction;
        RefineHit(*r.m_collisionObject, child, from_, to_, fraction, normal);
        if (all_) {
            hits.push_back({c, fraction, FromBt(normal)});
            // The limit stays where it was, so Bullet goes on reporting hits beyond this one.
            return m_closestHitFraction;
        }
        // Compares the refined fraction, not Bullet's. Each stored hit is therefore no farther
        // than the one before it, which makes the last entry the nearest.
        if (fraction > m_closestHitFraction) return m_closestHitFraction;
        hits.push_back({c, fraction, FromBt(normal)});
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray for the rest of the test, so Bullet can skip objects beyond this hit.
        m_closestHitFraction = fraction;
        return fraction;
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
    btVector3 from_, to_;
};

// Keeps only the nearest hit of a sweep. The comparison is strict, so of two equal fractions the
// first one reported stays.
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
        // For sweeps Bullet gives this point in world space despite its name, so it is not
        // transformed.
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
        // Bullet also reports pairs that are close but still apart, with a positive distance.
        // Touching at exactly zero counts as an overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the other object has to be picked out.
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &probe_ ? wrap1 : wrap0;
        // For a compound body the wrapper holds the child shape that was touched, whose user
        // pointer already names the collider, so no child index is needed.
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // One collider can yield several contact points, so it is added only if it is not in the
        // list yet.
        if (ColliderPasses(c, filter_) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    const PhysicsQueries::Filter& filter_;
};

// Cuts an infinite distance down to a finite one; otherwise the end point of the ray could not be
// computed.
float Reach(float maxDistance) { return std::min(maxDistance, kLongestRay); }
}  // namespace

bool PhysicsQueries::Raycast(PhysicsSystem& system, Vector3 origin, Vector3 direction, float maxDistance,
                             const Filter& filter, RaycastHit& hit) {
    Vector3 d = direction.normalized();
    float reach = Reach(maxDistance);
    // The direction has squared length 1 after normalising, so below 0.5 means none was given. On
    // this and any other miss, hit is left untouched.
    if (d.sqrMagnitude() < 0.5f || reach <= 0) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
    RayCollector collector(filter, false, from, to);
    system.world().rayTest(from, to, collector);
    if (collector.hits.empty()) return false;
    const RayCollector::Hit& best = collector.hits.back();
    // The fraction runs over the cut length, so 0.4 of a reach of 10 is 4 metres. The hit point is
    // rebuilt from this distance and lies on the ray.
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
    btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
    RayCollector collector(filter, true, from, to);
    system.world().rayTest(from, to, collector);
    for (const RayCollector::Hit& h : collector.hits) {
        float distance = h.fraction * reach;
        out.push_back(MakeHit(h.collider, origin + d * distance, h.normal, distance));
    }
    // Bullet visits objects in no useful order, so the hits are sorted here. Hits at equal
    // distance come in no particular order.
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
    // The point is where the surfaces touch, while the distance is how far the sphere's centre
    // moved, so the point need not lie on the line of the cast.
    hit = MakeHit(collector.collider, collector.point, collector.normal, collector.m_closestHitFraction * reach);
    return true;
}

std::vector<Collider*> PhysicsQueries::Overlap(PhysicsSystem& system, btCollisionShape& shape, const btTransform& pose,
                                               const Filter& filter) {
    // A temporary object that is never added to the world: contactTest takes it directly, and it
    // only borrows the caller's shape for the length of the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(probe, filter);
    system.world().contactTest(&probe, collector);
    return collector.found;
}
