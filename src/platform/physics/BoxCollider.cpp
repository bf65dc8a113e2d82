#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    btVector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                   std::fabs(size_.z * scale.z) * 0.5f);
    auto shape = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; a thin plate (a fork) needs a
    // thinner one than the default 4 cm or the box would turn inside out.
    btScalar thinnest = half[half.minAxis()];
    shape->setMargin(std::min<btScalar>(0.04f, 0.2f * thinnest));
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    return std::fabs(size_.x * scale.x * size_.y * scale.y * size_.z * scale.z);
}
