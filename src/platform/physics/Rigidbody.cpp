/*
 * Holds a body's settings, collects the forces and moves asked of it, and translates between the
 * object's pose and Bullet's. Setters that affect the shape or mode only raise a flag here and in
 * PhysicsSystem, whose Flush applies the change later. Forces, torques and move targets likewise
 * add up in members until the next step. State is read from the Bullet body once there is one, and
 * before that from pending values or the transform, so calls work in both phases.
 */
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    // Properties go through the setters, so values from a scene get the same clamping and dirty
    // flags as calls from code.
    t.property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    t.property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    t.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    t.property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    t.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    t.property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    t.property("collisionDetectionMode", &Rigidbody::collisionDetectionMode, &Rigidbody::SetCollisionDetectionMode);
    t.property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
    t.property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    t.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    // Computed from the colliders unless set; a copy of the object computes its own.
    t.readonly("centerOfMass", &Rigidbody::centerOfMass);
    t.readonly("worldCenterOfMass", &Rigidbody::worldCenterOfMass);
    t.readonly("inertiaTensor", &Rigidbody::inertiaTensor);
    t.readonly("isSleeping", &Rigidbody::IsSleeping);
    t.op("SetCenterOfMass", &Rigidbody::SetCenterOfMass);
    t.op("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
    t.op("WakeUp", &Rigidbody::WakeUp);
    t.op("Sleep", &Rigidbody::Sleep);
}

namespace {
PhysicsSystem* System() { return PhysicsSystem::Instance(); }
// Brings the structure up to date before a mass property is read, so a collider added a moment ago
// already counts. Without a running engine it does nothing.
void FlushPhysics() {
    if (PhysicsSystem* s = System()) s->Flush();
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // A body that is still registered must leave the system here, or its lists would keep a
    // dangling pointer.
    if (registered_) {
        if (PhysicsSystem* s = System()) s->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = System()) s->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = System()) s->Remove(*this);
}

void Rigidbody::MarkShapeDirty() {
    // The body's own flag is set even while unregistered, so the change is still pending when the
    // body is added later.
    shapeDirty_ = true;
    if (registered_ && System()) System()->MarkDirty();
}

void Rigidbody::MarkModeDirty() {
    modeDirty_ = true;
    if (registered_ && System()) System()->MarkDirty();
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
    // The floor keeps divisions by the mass finite, as for impulses in AddForce.
    mass_ = std::max(mass, 1e-7f);
    MarkModeDirty();
}

// A negative drag would speed the body up: at -10 and a 0.02 s step the damping factor would be 1
// / 0.8 = 1.25.
void Rigidbody::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }

void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    MarkModeDirty();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    MarkModeDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    MarkModeDirty();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    MarkModeDirty();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f); }

Vector3 Rigidbody::centerOfMass() const {
    FlushPhysics();
    // A custom centre is returned as it was set; otherwise the frame offset is the centre computed
    // from the colliders.
    return customCenterOfMass_ ? customCenter_ : frameOffset_;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    customCenterOfMass_ = true;
    customCenter_ = local;
    MarkShapeDirty();
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    MarkShapeDirty();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    FlushPhysics();
    // Bullet puts a body's origin at its centre of mass, so no offset is needed here. The fallback
    // below leaves out the scale because the local centre is unscaled.
    if (body_) return FromBt(body_->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
    FlushPhysics();
    // Inertia is stored per kilogram, so a new mass shows at once: 1/6 per axis at 12 kg gives 2
    // kg m^2.
    return unitInertia_ * mass_;
}

// ---------------------------------------------------------------- state

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
    pendingVelocity_ = v;
    if (!body_) return;
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so a nonzero one has to
    // activate it. Setting zero leaves a sleeper asleep.
    if (v != Vector3::zero()) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    pendingAngularVelocity_ = w;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(w));
    if (w != Vector3::zero()) body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // The spin adds its cross product with the arm from the centre of mass. At (0, 2, 0) rad/s, a
    // point 3 m along +X gains (0, 0, -6) m/s.
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform()->position();
    // Undoes the frame offset: Bullet's origin is the position plus the rotated offset. An
    // unrotated body with origin (0, 1.5, 0) and offset (0, 0.5, 0) is at (0, 1, 0).
    return FromBt(body_->getWorldTransform().getOrigin()) - rotation() * frameOffset_;
}

Quaternion Rigidbody::rotation() const {
    if (!body_) return transform()->rotation();
    // The simulated rotation is the object's rotation times frameRotation_, so the inverse has to
    // be multiplied on the right.
    return (FromBt(body_->getWorldTransform().getRotation()) * Quaternion::Inverse(frameRotation_)).normalized();
}

// Only the transform moves here. Once a Bullet body exists, position() returns the old place until
// a step picks up the teleport.
void Rigidbody::SetPosition(Vector3 p) { transform()->SetPosition(p); }
void Rigidbody::SetRotation(Quaternion q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(Vector3 p) {
    // The first move call fills in the other half of the target from the current pose. A later one
    // must not, or it would overwrite a rotation already requested through MoveRotation.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!hasMoveTarget_) movePosition_ = position();
    moveRotation_ = q.normalized();
    hasMoveTarget_ = true;
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    // WakeUp and Sleep cancel each other's request, so the last call wins. WakeUp also acts at
    // once, while Sleep only leaves its request, so IsSleeping does not change right after it.
    wakeRequested_ = true;
    sleepRequested_ = false;
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A zero force returns before pushed_ is set, so adding zero every step does not count as a
    // push.
    if (isKinematic_ || force == Vector3::zero()) return;
    pushed_ = true;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        // The modes reduce to two sums, a force and a velocity change, using the mass at the time
        // of the call. An impulse of 10 N s on 4 kg adds 2.5 m/s, and a later SetMass does not
        // rescale it.
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: velocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || torque == Vector3::zero()) return;
    pushed_ = true;
    // Each mode keeps its own sum, because converting between them takes the inertia tensor, which
    // turns with the body, and not a single number like the mass.
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// The force acts at its point: the same force through the centre of mass
// plus the torque of its lever arm, both in the given mode.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // A force through the centre of mass has no lever arm, so its zero torque is dropped by
    // AddTorque. A force of (0, 0, 10) applied 2 m along +X gives (0, -20, 0).
    AddTorque(Vector3::Cross(worldPosition - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::ApplyWorldInverseInertia(Vector3 v) const {
    if (!body_) return v / mass_;
    return FromBt(body_->getInvInertiaTensorWorld() * ToBt(v));
}

Vector3 Rigidbody::ApplyWorldInertia(Vector3 v) const {
    if (!body_) return v * mass_;
    btMatrix3x3 basis = body_->getWorldTransform().getBasis();
    // The simulated axes are the principal axes, so inertia is a plain product per component
    // there. The transpose of a rotation is its inverse and takes v into that frame; the last line
    // turns the result back to world space.
    btVector3 local = basis.transpose() * ToBt(v);
    btVector3 inertia = ToBt(unitInertia_ * mass_);
    return FromBt(basis * (local * inertia));
}

Vector3 Rigidbody::ConstrainLinear(Vector3 v) const {
    // Multiplies per world axis, so an axis whose factor is 0 drops out of the result.
    return body_ ? FromBt(ToBt(v) * body_->getLinearFactor()) : v;
}

Vector3 Rigidbody::ConstrainAngular(Vector3 v) const {
    return body_ ? FromBt(ToBt(v) * body_->getAngularFactor()) : v;
}
