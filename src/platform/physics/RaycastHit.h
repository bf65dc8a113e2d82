// The result of a ray or sphere cast.
#pragma once
#include "platform/math/Vector.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;             // world position of the hit
    Vector3 normal;            // surface normal at the hit, facing the ray
    float distance = 0;        // from the origin along the direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, or null
    Transform* transform = nullptr;  // the hit collider's transform
};
