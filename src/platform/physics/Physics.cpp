/*
 * Forwards the game-facing physics calls to the running PhysicsSystem and to PhysicsQueries. Each
 * call reaches the system through System(), directly or by way of another overload, and so flushes
 * it first. The queries pack their layer mask and trigger choice into a filter with MakeFilter,
 * and the overlap calls also build a temporary Bullet shape to probe with.
 */
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
// Needs a live PhysicsSystem: the assert states this, and in builds with NDEBUG nothing else
// checks it. Flush runs on each lookup, ahead of whatever the caller then reads, sets or queries.
PhysicsSystem& System() {
    PhysicsSystem* s = PhysicsSystem::Instance();
    assert(s && "physics needs a running engine");
    s->Flush();
    return *s;
}

PhysicsQueries::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    PhysicsQueries::Filter f;
    // Made unsigned so that the bit tests on the mask shift in zeros; AllLayers, -1 as an int,
    // becomes 32 set bits.
    f.layerMask = static_cast<uint32_t>(layerMask);
    // An explicit Collide wins over the global setting, which is consulted only for UseGlobal.
    // Other values leave triggers out.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && System().queriesHitTriggers);
    return f;
}
}  // namespace

namespace Physics {

Vector3 gravity() { return System().gravity(); }
void SetGravity(Vector3 g) { System().SetGravity(g); }
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) { System().IgnoreLayerCollision(layerA, layerB, ignore); }
bool GetIgnoreLayerCollision(int layerA, int layerB) { return System().GetIgnoreLayerCollision(layerA, layerB); }
bool queriesHitTriggers() { return System().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { System().queriesHitTriggers = hit; }

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    return PhysicsQueries::Raycast(System(), origin, direction, maxDistance, MakeFilter(layerMask, triggers), hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    // Passing a RaycastHit third selects the overload that does the work, so both forms agree on
    // what counts as a hit.
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return PhysicsQueries::RaycastAll(System(), origin, direction, maxDistance, MakeFilter(layerMask, triggers));
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                QueryTriggerInteraction triggers) {
    return PhysicsQueries::SphereCast(System(), origin, radius, direction, maxDistance,
                                      MakeFilter(layerMask, triggers), hit);
}

std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // The probe shape lives on the stack, which is enough because the query has finished with it
    // on return.
    btSphereShape sphere(radius);
    return PhysicsQueries::Overlap(System(), sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                                   MakeFilter(layerMask, triggers));
}

std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                  QueryTriggerInteraction triggers) {
    btBoxShape box(ToBt(halfExtents));
    // Bullet gives convex shapes a collision margin; zero leaves the probe a sharp box of exactly
    // halfExtents.
    box.setMargin(0);
    return PhysicsQueries::Overlap(System(), box, ToBt(center, orientation), MakeFilter(layerMask, triggers));
}

}  // namespace Physics
