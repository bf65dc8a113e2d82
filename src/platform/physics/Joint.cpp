/*
 * Keeps one Bullet six-axis constraint in step with a joint's fields. Build captures the two joint
 * frames, creates the constraint and adds it to the world; TearDown takes it out again.
 * UpdateDrives is the per-step path: it rebuilds when the captured fields no longer match, then
 * runs ReadState, Setup and Apply in that order. ReadState caches positions, velocities and
 * inverse masses, which Apply needs to choose between a solver row and a plain force for each
 * drive. The frames are stored in the bodies' transform spaces, so a rebuild can reuse them.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(Joint);

void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody);
    t.field("anchor", &Joint::anchor);
    t.field("axis", &Joint::axis);
    t.field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    t.field("connectedAnchor", &Joint::connectedAnchor);
    t.field("enableCollision", &Joint::enableCollision);
}

namespace {
// Bullet's motors drive the velocity of this body relative to the connected
// one; our targets are the connected body's motion relative to this one.
constexpr btScalar kMotorSign = -1.0f;

// Brings an angle into (-pi, pi], so that a drive turns the short way round. A target of 170
// degrees seen from -170 gives an error of 340, which wraps to -20.
btScalar WrapAngle(btScalar a) {
    while (a > SIMD_PI) a -= SIMD_2_PI;
    while (a <= -SIMD_PI) a += SIMD_2_PI;
    return a;
}

// A rotation whose columns are the given orthonormal axes.
Quaternion FrameRotation(Vector3 x, Vector3 y, Vector3 z) {
    // btMatrix3x3 takes its elements row by row, so listing x.x, y.x, z.x first is what puts the
    // axes in the columns.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return FromBt(q).normalized();
}

// Expects a unit vector. Crossing with a nearly parallel vector would give almost zero, so a v
// close to the X axis is crossed with up instead: (1, 0, 0) gives (0, 0, 1).
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(v, other).normalized();
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    // Only a joint that is still registered needs removing, and the system may already be gone
    // when components are destroyed late.
    if (registered_) {
        if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Add(*this);
}

void Joint::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Remove(*this);
}

Vector3 Joint::secondaryAxisLocal() const { return AnyPerpendicular(axis.normalized()); }

// Returns this object's body only while it is registered and has a Bullet body, so callers can
// dereference body_ without a further check.
Rigidbody* Joint::OwnBody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->registered_ && rb->body_ ? rb : nullptr;
}

Rigidbody* Joint::ConnectedBody() const {
    Rigidbody* rb = connectedBody.get();
    return rb && rb->registered_ && rb->body_ ? rb : nullptr;
}

// The joint's settings are public fields with no setters, so edits are found by comparing a fresh
// snapshot with captured_. Any value that shapes the frames or the constraint has to be part of
// it.
Joint::Snapshot Joint::TakeSnapshot() const {
    return {anchor, axis, secondaryAxisLocal(), connectedAnchor, autoConfigureConnectedAnchor, enableCollision,
            connectedBody.get()};
}

bool Joint::NeedsBuild() const {
    if (!registered_ || !OwnBody()) return false;
    // A connected body that is set but not ready postpones the build; going on would join this
    // body to the world instead.
    if (connectedBody && !ConnectedBody()) return false;
    if (!constraint_) return true;
    // The pointers are compared before the generations, so generation_ is read only through a
    // pointer that has just matched a usable body. A differing generation on the same Rigidbody
    // also calls for a rebuild.
    return bodyA_ != OwnBody() || bodyB_ != ConnectedBody() || generationA_ != bodyA_->generation_ ||
           (bodyB_ && generationB_ != bodyB_->generation_);
}

void Joint::CaptureFrames(Rigidbody& a, Rigidbody* b) {
    const Transform& t = *transform();
    Vector3 x = t.TransformDirection(axis).normalized();
    // A unit vector has squared length 1, so a value below 0.5 means the axis gave no direction; X
    // stands in for it.
    if (x.sqrMagnitude() < 0.5f) x = Vector3::right();
    Vector3 secondary = t.TransformDirection(secondaryAxisLocal());
    // Takes out the part of the secondary axis that lies along x, leaving y at right angles to it.
    // If nearly nothing remains the two were parallel, and any perpendicular will do.
    Vector3 y = secondary - x * Vector3::Dot(x, secondary);
    y = y.sqrMagnitude() > 1e-8f ? y.normalized() : AnyPerpendicular(x);
    Quaternion frame = FrameRotation(x, y, Vector3::Cross(x, y));
    Vector3 point = t.TransformPoint(anchor);

    const Transform& ta = *a.transform();
    Quaternion invA = Quaternion::Inverse(ta.rotation());
    // For a body at (1, 0, 0) without rotation and an anchor point at (1.5, 0, 0), this stores
    // (0.5, 0, 0). Only position and rotation are undone here, so the stored offset stays in world
    // units.
    framePositionA_ = invA * (point - ta.position());
    frameRotationA_ = (invA * frame).normalized();

    // With automatic configuration both frames share this point, so the joint starts at position
    // zero. A connectedAnchor given by hand may lie elsewhere, and the joint then starts with an
    // offset.
    Vector3 connected = point;
    if (b) {
        const Transform& tb = *b->transform();
        if (autoConfigureConnectedAnchor) {
            connectedAnchor = tb.InverseTransformPoint(point);
        } else {
            connected = tb.TransformPoint(connectedAnchor);
        }
        Quaternion invB = Quaternion::Inverse(tb.rotation());
        framePositionB_ = invB * (connected - tb.position());
        frameRotationB_ = (invB * frame).normalized();
    } else {
        if (autoConfigureConnectedAnchor) {
            connectedAnchor = point;
        } else {
            connected = connectedAnchor;
        }
        framePositionB_ = connected;
        frameRotationB_ = frame;
    }
    // Taken after connectedAnchor has been filled in; an earlier snapshot would differ from the
    // fields at the next step and force another rebuild.
    captured_ = TakeSnapshot();
    framesCaptured_ = true;
}

void Joint::Build(PhysicsSystem& system) {
    // Passing true keeps the captured frames, so replacing the constraint does not by itself move
    // the rest pose.
    TearDown(system, true);
    Rigidbody* a = OwnBody();
    Rigidbody* b = ConnectedBody();
    if (!a) return;
    if (!framesCaptured_ || !(captured_ == TakeSnapshot())) CaptureFrames(*a, b);
    // Turns a frame from the body's transform space into the space of its Bullet body. With a
    // frameOffset_ of (0, 1, 0) and no rotation, a point at (0, 1.5, 0) becomes (0, 0.5, 0). Doing
    // this at build time lets the offset change while the stored frames stay the same.
    auto inFrame = [](const Rigidbody& rb, Vector3 p, Quaternion q) {
        return ToBt(rb.frameOffset_, rb.frameRotation_).inverse() * ToBt(p, q);
    };
    btTransform frameA = inFrame(*a, framePositionA_, frameRotationA_);
    btTransform frameB = b ? inFrame(*b, framePositionB_, frameRotationB_) : ToBt(framePositionB_, frameRotationB_);
    // Without a connected body the constraint is tied to Bullet's shared fixed body, for which
    // frame B is in world space.
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body_, bodyB, frameA, frameB, RO_XYZ);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    system.world().addConstraint(constraint_.get(), !enableCollision);
    bodyA_ = a;
    bodyB_ = b;
    generationA_ = a->generation_;
    generationB_ = b ? b->generation_ : 0;
    Axes axes;
    Setup(axes);
    Apply(axes, system.lastStep());
    ReadState();
    WakeBodies();
}

void Joint::TearDown(PhysicsSystem& system, bool rebuilding) {
    if (!rebuilding) framesCaptured_ = false;
    if (!constraint_) return;
    // Waking comes first because the body pointers are cleared below, and sleeping bodies would
    // otherwise hang where the joint had held them.
    WakeBodies();
    // The world keeps a raw pointer to the constraint, so it must let go before the object is
    // destroyed.
    system.world().removeConstraint(constraint_.get());
    constraint_.reset();
    bodyA_ = bodyB_ = nullptr;
}

void Joint::WakeBodies() {
    if (bodyA_ && bodyA_->body_) bodyA_->body_->activate(true);
    if (bodyB_ && bodyB_->body_) bodyB_->body_->activate(true);
}

void Joint::ReadState() const {
    if (!constraint_) return;
    // Bullet caches the axes, angles and pivot offsets; this refreshes them from the current body
    // poses before they are read below.
    constraint_->calculateTransforms();
    const btRigidBody& a = constraint_->getRigidBodyA();
    const btRigidBody& b = constraint_->getRigidBodyB();
    btTransform frameA = a.getWorldTransform() * constraint_->getFrameOffsetA();
    btVector3 pivot = frameA.getOrigin();
    // Both velocities are taken at the same world point, so two bodies turning together as one
    // rigid piece read zero.
    btVector3 relativeLinear = b.getVelocityInLocalPoint(pivot - b.getCenterOfMassPosition()) -
                               a.getVelocityInLocalPoint(pivot - a.getCenterOfMassPosition());
    btVector3 relativeAngular = b.getAngularVelocity() - a.getAngularVelocity();
    btTransform frameB = b.getWorldTransform() * constraint_->getFrameOffsetB();
    relativeRotation_ = FromBt((frameA.inverse() * frameB).getRotation()).normalized();
    btVector3 armA = pivot - a.getCenterOfMassPosition();
    btVector3 armB = frameB.getOrigin() - b.getCenterOfMassPosition();
    for (int i = 0; i < 3; ++i) {
        btVector3 along = frameA.getBasis().getColumn(i);
        btVector3 about = constraint_->getAxis(i);
        positions_[static_cast<size_t>(i)] = constraint_->getRelativePivotPosition(i);
        velocities_[static_cast<size_t>(i)] = relativeLinear.dot(along);
        // Bullet measures angles the other way round (this body against the connected one).
        positions_[static_cast<size_t>(i + 3)] = -constraint_->getAngle(i);
        velocities_[static_cast<size_t>(i + 3)] = relativeAngular.dot(about);
        btVector3 ta = armA.cross(along), tb = armB.cross(along);
        // The velocity gained along the axis per unit of impulse: both inverse masses plus what
        // each lever arm adds through rotation. Two 2 kg bodies with no lever arm give 0.5 + 0.5 =
        // 1; the fixed body adds nothing.
        inverseMasses_[static_cast<size_t>(i)] = a.getInvMass() + b.getInvMass() +
                                                 ta.dot(a.getInvInertiaTensorWorld() * ta) +
                                                 tb.dot(b.getInvInertiaTensorWorld() * tb);
        inverseMasses_[static_cast<size_t>(i + 3)] =
            about.dot(a.getInvInertiaTensorWorld() * about) + about.dot(b.getInvInertiaTensorWorld() * about);
    }
}

void Joint::UpdateDrives(float dt) {
    if (!constraint_) return;
    if (!(captured_ == TakeSnapshot())) {
        // Anchor, axes or the connected body changed: rebuild at the current pose.
        framesCaptured_ = false;
        if (PhysicsSystem* s = PhysicsSystem::Instance()) Build(*s);
        // Build leaves no constraint when this object's own body is not usable.
        if (!constraint_) return;
    }
    ReadState();
    Axes axes;
    Setup(axes);
    Apply(axes, dt);
}

// Bullet solves a soft row by plain iteration, which only converges while
// its mixing term stays below one; below 0.5 it settles within the solver's
// ten iterations. Softer springs are gentle enough to apply as forces.
namespace {
constexpr btScalar kStiffMixing = 0.5f;
}  // namespace

btScalar Joint::MixingOf(const Axis& a, int i, float dt) const {
    btScalar inverseMass = inverseMasses_[static_cast<size_t>(i)];
    btScalar h = dt > 0 ? dt : 0.02f;
    // With a step of 0.02, spring 10000, damper 10 and inverse mass 1 this is 1 / (0.02 * 210) =
    // 0.24, a stiff drive; spring 1000 gives 1.67, a soft one. Spring and damper must not both be
    // zero, which Apply checks beforehand.
    return inverseMass > 0 ? 1.0f / (h * (h * a.spring + a.damper) * inverseMass) : 0;
}

bool Joint::DriveIsStiff(const Axis& a, int i, float dt) const { return MixingOf(a, i, dt) <= kStiffMixing; }

btScalar Joint::ErrorOf(const Axis& a, int i) const {
    btScalar error = a.target - positions_[static_cast<size_t>(i)];
    return i >= 3 ? WrapAngle(error) : error;
}

// The implicit spring-damper as a soft velocity row (the ODE form: error
// reduction h k / (h k + c), mixing 1 / (h (h k + c)) relative to the row's
// inverse mass), or a plain motor for velocity-only drives.
void Joint::DriveRow(const Axis& a, int i, float dt) {
    btGeneric6DofSpring2Constraint& c = *constraint_;
    btScalar velocity = a.targetVelocity;
    btScalar cfm = 0;
    if (!a.velocityOnly) {
        btScalar h = dt > 0 ? dt : 0.02f;
        btScalar stiffness = h * a.spring + a.damper;
        // With those stiff numbers, an error of 0.1 and no target velocity, the row asks for 200 /
        // 210 * 0.1 / 0.02 = 4.76 units per second.
        velocity = (h * a.spring / stiffness) * ErrorOf(a, i) / h + (a.damper / stiffness) * a.targetVelocity;
        cfm = MixingOf(a, i, dt);
    }
    c.setServo(i, false);
    c.setTargetVelocity(i, kMotorSign * velocity);
    c.setMaxMotorForce(i, a.maxForce);
    c.setParam(BT_CONSTRAINT_CFM, cfm, i);
}

// Pushes the connected body along (or about) the axis and this body the other way.
void Joint::DriveByForce(const Axis& a, int i) {
    // Spring 100 at an error of 0.1 and damper 10 against a velocity of 0.5 give 10 - 5 = 5, which
    // the next line caps at maxForce.
    btScalar force = a.spring * ErrorOf(a, i) + a.damper * (a.targetVelocity - velocities_[static_cast<size_t>(i)]);
    force = std::clamp<btScalar>(force, -a.maxForce, a.maxForce);
    btRigidBody& bodyA = constraint_->getRigidBodyA();
    btRigidBody& bodyB = constraint_->getRigidBodyB();
    // The fixed body is shared by Bullet's world-anchored constraints, so no force may be put on
    // it.
    bool world = &bodyB == &btTypedConstraint::getFixedBody();
    btTransform frameA = bodyA.getWorldTransform() * constraint_->getFrameOffsetA();
    if (i < 3) {
        btVector3 push = frameA.getBasis().getColumn(i) * force;
        btVector3 at = frameA.getOrigin();
        bodyA.applyForce(-push, at - bodyA.getCenterOfMassPosition());
        if (!world) bodyB.applyForce(push, at - bodyB.getCenterOfMassPosition());
    } else {
        btVector3 turn = constraint_->getAxis(i - 3) * force;
        bodyA.applyTorque(-turn);
        if (!world) bodyB.applyTorque(turn);
    }
}

void Joint::Apply(const Axes& axes, float dt) {
    btGeneric6DofSpring2Constraint& c = *constraint_;
    bool wake = false;
    for (int i = 0; i < 6; ++i) {
        const Axis& a = axes[static_cast<size_t>(i)];
        bool angular = i >= 3;
        switch (a.motion) {
            case Motion::Locked: c.setLimit(i, 0, 0); break;
            // Bullet's angles run the other way, so an angular range is negated and its ends
            // swapped: [-0.2, 1] becomes [-1, 0.2].
            case Motion::Limited: c.setLimit(i, angular ? -a.high : a.low, angular ? -a.low : a.high); break;
            // A lower limit above the upper one is how Bullet marks an axis as free.
            case Motion::Free: c.setLimit(i, 1, -1); break;
        }
        bool active = a.drive && (a.velocityOnly || a.spring > 0 || a.damper > 0) && a.motion != Motion::Locked;
        bool row = active && (a.velocityOnly || DriveIsStiff(a, i, dt));
        // Set on each pass, so a drive that turned soft or inactive does not leave its old motor
        // running beside the force.
        c.enableMotor(i, row);
        if (row) DriveRow(a, i, dt);
        if (active && !row) DriveByForce(a, i);
        wake = wake || (a.velocityOnly && a.targetVelocity != 0);
    }
    // A new target (or a running motor) must not wait for sleeping bodies.
    for (size_t i = 0; i < 6 && !wake; ++i) {
        const Axis& now = axes[i];
        const Axis& before = lastAxes_[i];
        wake = now.motion != before.motion || now.drive != before.drive || now.target != before.target ||
               now.targetVelocity != before.targetVelocity || now.spring != before.spring;
    }
    lastAxes_ = axes;
    if (wake) WakeBodies();
}
