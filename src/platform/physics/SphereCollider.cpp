/*
 * Builds a sphere's Bullet shape and its volume from one stored radius and the world scale;
 * setting the radius marks the shape dirty.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>();
    t.property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

namespace {
// Absolute values let a mirrored axis count by its size: scale (1, -3, 2) gives 3, so a radius of
// 0.5 becomes 1.5.
float LargestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(std::fabs(radius_) * LargestAxis(scale));
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = std::fabs(radius_) * LargestAxis(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}
