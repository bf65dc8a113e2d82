/*
 * Connects a collider component to the physics system. Enabling and disabling add and remove it,
 * changes to its shape or filtering mark it dirty, and queries flush the system before they read
 * where it was placed. A placed shape sits either in a collision object of its own or in the
 * compound of its owner's body.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(Collider);

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.field("material", &Collider::material);
    t.property("center", &Collider::center, &Collider::SetCenter);
    t.property("dynamicBodiesOnly", &Collider::dynamicBodiesOnly, &Collider::SetDynamicBodiesOnly);
}

Collider::Collider() = default;

// Removal keeps the system from holding a dead collider; the system itself may already be gone,
// hence the null check.
Collider::~Collider() {
    if (registered_) {
        if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Remove(*this);
    }
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(Vector3) const { return nullptr; }

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider::SetDynamicBodiesOnly(bool only) {
    if (dynamicBodiesOnly_ == only) return;
    dynamicBodiesOnly_ = only;
    MarkShapeDirty();  // placed again, so its pairs are filtered again
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // Set even while unregistered, so the change is still on record later; only a registered
    // collider has to alert the system.
    shapeDirty_ = true;
    if (!registered_) return;
    if (PhysicsSystem* system = PhysicsSystem::Instance()) system->MarkDirty();
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Placement decides the owner, so pending work is flushed before the answer is read.
    if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Flush();
    return owner_;
}

Bounds Collider::bounds() const {
    if (PhysicsSystem* system = PhysicsSystem::Instance()) system->Flush();
    // Without a placed shape the answer is a box of zero size at the transform's position.
    if (!placed_ || !shape_) return Bounds(transform()->position(), Vector3::zero());
    btTransform world;
    if (object_) {
        world = object_->getWorldTransform();
    } else {
        const btRigidBody& body = *owner_->body_;
        const btCompoundShape& compound = *owner_->compound_;
        world = body.getWorldTransform();
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // The child is found by its shape pointer. Its transform is relative to the compound,
            // so the body's pose multiplies from the left.
            if (compound.getChildShape(i) == shape_.get()) world = world * compound.getChildTransform(i);
        }
    }
    btVector3 lo, hi;
    // The box is aligned to the world axes, so a rotated shape gets bounds larger than itself.
    shape_->getAabb(world, lo, hi);
    Bounds b;
    b.center = FromBt((lo + hi) * 0.5f);
    b.extents = FromBt((hi - lo) * 0.5f);
    return b;
}
