// What a collision hook receives. Everything is seen from the receiving
// side ("this"): the other collider, its body, object and transform; normals
// point from the other collider towards this one; the impulse is the one
// that pushed this side.
#pragma once
#include <vector>

#include "platform/math/Vector.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;       // world position, midway between the two surfaces
    Vector3 normal;      // unit, from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid only during the hook call that receives it.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the body the other collider belongs to, or null
    GameObject* gameObject = nullptr; // the other collider's object (its tag is the one to compare)
    Transform* transform = nullptr;   // the other collider's transform
    // Velocity of the other body minus that of this one, before the step
    // that produced the event (so an impact reports the approach speed).
    Vector3 relativeVelocity;
    // Sum of the contact impulses this step that pushed this side (N s).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;  // empty in exit events

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};
