// Ray casts, sphere casts and overlap tests against the physics world.
// Each collider is tested with its own layer; triggers only when asked.
// The world is queried as it stands: callers flush pending changes first.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/RaycastHit.h"

class PhysicsSystem;
class btCollisionShape;
class btTransform;

class PhysicsQueries {
public:
    struct Filter {
        uint32_t layerMask = ~0u;
        bool hitTriggers = true;
        const Rigidbody* ignoreBody = nullptr;  // the colliders of this body are not hit
    };

    static bool Raycast(PhysicsSystem& system, Vector3 origin, Vector3 direction, float maxDistance,
                        const Filter& filter, RaycastHit& hit);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(PhysicsSystem& system, Vector3 origin, Vector3 direction,
                                              float maxDistance, const Filter& filter);
    static bool SphereCast(PhysicsSystem& system, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                           const Filter& filter, RaycastHit& hit);
    // Colliders overlapping the shape at the pose, each once.
    static std::vector<Collider*> Overlap(PhysicsSystem& system, btCollisionShape& shape, const btTransform& pose,
                                          const Filter& filter);

private:
    static RaycastHit MakeHit(Collider* c, Vector3 point, Vector3 normal, float distance);
};
