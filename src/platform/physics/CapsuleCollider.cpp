/*
 * Derives a Bullet shape and a volume from a capsule's radius, height and axis. Both go through
 * Scaled, so they agree on the dimensions at a given scale, and each setter marks the shape dirty.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // Scaled indexes the scale by this value, so it must stay within 0 to 2; a 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

void CapsuleCollider::Scaled(Vector3 scale, float& radius, float& height) const {
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The larger of the two scales across the axis, as a capsule has to stay round. Radius 0.5 and
    // height 2 along Y at scale (3, 1, 1) give radius 1.5 and height 3, a sphere.
    float across = direction_ == 0 ? std::max(s.y, s.z) : (direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    radius = std::fabs(radius_) * across;
    height = std::max(std::fabs(height_) * s[direction_], 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    float radius, height;
    Scaled(scale, radius, height);
    // Bullet wants the length between the cap centres, which Scaled keeps from going negative.
    float cylinder = height - 2.0f * radius;
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float radius, height;
    Scaled(scale, radius, height);
    return Mathf::PI * radius * radius * (height - 2.0f * radius) + 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
}
