/*
 * Mirrors the scene's bodies, colliders, joints and wheels in a Bullet world and carries poses
 * both ways. Adding an object just lists it and raises dirty_; Flush later finds each collider's
 * and wheel's owning body, builds bodies and shapes, then joints. A fixed step flushes, takes over
 * transforms moved from outside, applies forces, simulates in sub-steps, writes poses back and
 * dispatches contacts. A Bullet body sits at the centre of mass along the principal axes, so
 * frameOffset_ and frameRotation_ convert wherever a pose crosses over. Transform versions tell
 * outside moves from the step's own writes, so a write here must also record the new version.
 */
#include "platform/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxWindowCollision.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Set by the constructor and cleared by the destructor, so Instance() returns null outside that
// span.
PhysicsSystem* g_instance = nullptr;

// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
// A kinematic body moved further than this in one step jumps there rather
// than sweeping everything in between aside.
constexpr float kKinematicJump = 0.5f;
// Contacts slower than this do not bounce.
constexpr btScalar kBounceThreshold = 2.0f;

// The lambda runs while globals are initialised, which registers the module without an explicit
// call; the system itself is created when the callback is run with an engine.
const bool g_installed = [] {
    Engine::RegisterModule(100, [](Engine& engine) { engine.AddSystem(std::make_unique<PhysicsSystem>()); });
    return true;
}();

// Erases the first match and keeps the order of the rest, which bodies_ relies on for its sorting
// by depth. A value that is not listed changes nothing.
template <typename T>
void EraseValue(std::vector<T*>& list, const T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// Equal within 10 micrometres and microradians (q and -q are the same
// rotation): float noise far from the origin stays below that.
bool SamePose(Vector3 p0, Quaternion q0, Vector3 p1, Quaternion q1) {
    // Compares squares: 1e-10 is the square of 1e-5 m, the 10 micrometres.
    if ((p0 - p1).sqrMagnitude() >= 1e-10f) return false;
    float s = Quaternion::Dot(q0, q1) < 0 ? -1.0f : 1.0f;
    // A small turn by angle a changes quaternion components by at most about a / 2, so 10
    // microradians become 5e-6.
    constexpr float e = 5e-6f;
    return std::fabs(q0.x - s * q1.x) < e && std::fabs(q0.y - s * q1.y) < e && std::fabs(q0.z - s * q1.z) < e &&
           std::fabs(q0.w - s * q1.w) < e;
}

// Drag scales the velocity by 1 / (1 + drag dt) each step.
btScalar Damped(float drag, float dt) { return drag > 0 ? 1.0f / (1.0f + drag * dt) : 1.0f; }
}  // namespace

// Bullet keeps raw pointers to these parts, so each one is created before whatever is built on it,
// the world after its dispatcher, broadphase, solver and configuration. The filter is installed
// while the world is still empty, so no pair forms without it.
PhysicsSystem::PhysicsSystem() {
    assert(!g_instance && "one physics system at a time");
    g_instance = this;
    // One row per layer, one bit per other layer; with all bits set, every layer collides with
    // every other.
    layerMasks_.fill(0xFFFFFFFFu);
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    BoxWindowCollision::Register(*dispatcher_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBt(gravity_));
    // Only moving objects need their boxes refreshed; moved statics are refreshed by hand.
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    info.m_restitutionVelocityThreshold = kBounceThreshold;
    filter_ = std::make_unique<CollisionFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactReporter>(*filter_);
}

// Each Remove takes its object off the list, which ends the loops. Joints and wheels go first
// because they refer to bodies.
PhysicsSystem::~PhysicsSystem() {
    while (!joints_.empty()) Remove(*joints_.back());
    while (!wheels_.empty()) Remove(*wheels_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
    while (!bodies_.empty()) Remove(*bodies_.back());
    contacts_.reset();
    world_.reset();
    // Freed last, since the world's pair cache holds a raw pointer to it and the contact reporter
    // was built on a reference to it.
    filter_.reset();
    g_instance = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() { return g_instance; }

// ---------------------------------------------------------------- settings

void PhysicsSystem::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers outside 0 to 31 are ignored, which also keeps the shifts below within 32 bits.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // The matrix stays symmetric because both rows are written: ignoring layers 3 and 5 clears bit
    // 5 of row 3 and bit 3 of row 5.
    auto set = [&](int a, int b) {
        if (ignore) {
            layerMasks_[a] &= ~(1u << b);
        } else {
            layerMasks_[a] |= 1u << b;
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs that already exist would otherwise outlive the change.
    RefreshBroadphase();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsSystem::LayersCollide(int layerA, int layerB) const {
    // Unknown layers collide, in keeping with IgnoreLayerCollision, which cannot switch them off.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMasks_[layerA] >> layerB) & 1u;
}

// Pairs are filtered when they form; re-inserting every object lets the
// broadphase form them again under the new matrix.
void PhysicsSystem::RefreshBroadphase() {
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    // Walks a copy, because removing and adding objects rearranges the world's own array.
    std::vector<btCollisionObject*> all(objects.size());
    for (int i = 0; i < objects.size(); ++i) all[static_cast<size_t>(i)] = objects[i];
    for (btCollisionObject* o : all) {
        if (btRigidBody* body = btRigidBody::upcast(o)) {
            world_->removeRigidBody(body);
            // Group 1 with a full mask is given to all objects; the installed overlap callback
            // decides about layers instead of Bullet's group test.
            world_->addRigidBody(body, 1, -1);
        } else {
            world_->removeCollisionObject(o);
            world_->addCollisionObject(o, 1, -1);
        }
    }
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Add(Rigidbody& rb) {
    // Nothing is created in Bullet yet. Flush builds the body, and the two flags make sure that
    // shape and mode are both set up then.
    if (rb.registered_) return;
    rb.registered_ = true;
    rb.transform_ = rb.transform();
    rb.shapeDirty_ = rb.modeDirty_ = true;
    bodies_.push_back(&rb);
    depthsDirty_ = dirty_ = true;
}

// Cuts the links to the body before freeing it: the joints using it, its colliders, the wheels it
// carries and the wheels standing on it. The colliders stay registered but unplaced, so the next
// Flush attaches them to a body further up or makes them static.
void PhysicsSystem::Remove(Rigidbody& rb) {
    if (!rb.registered_) return;
    for (Joint* j : joints_) {
        if (j->Uses(rb)) j->TearDown(*this);
    }
    // DetachCollider erases from solids_ and triggers_, so the loop needs its own copy.
    std::vector<Collider*> attached = rb.solids_;
    attached.insert(attached.end(), rb.triggers_.begin(), rb.triggers_.end());
    for (Collider* c : attached) DetachCollider(*c);
    for (WheelCollider* w : wheels_) {
        bool carried = w->owner_ == &rb;
        // A wheel can stand on a body that does not carry it; its ground_ pointer would dangle
        // once body_ is freed.
        bool standing = rb.body_ && w->ground_ == rb.body_.get();
        if (carried || standing) w->DropContact(*this);
        if (standing) w->ground_ = nullptr;
        if (carried) w->owner_ = nullptr;
    }
    rb.wheels_.clear();
    // The world holds a raw pointer, so the body leaves it before being freed; the compound goes
    // after the body that uses it.
    if (rb.inWorld_) world_->removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
    rb.body_.reset();
    rb.compound_.reset();
    rb.registered_ = false;
    // A body added again later starts at rest.
    rb.pendingVelocity_ = rb.pendingAngularVelocity_ = {};
    EraseValue(bodies_, &rb);
    dirty_ = true;
}

void PhysicsSystem::Add(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.transform_ = c.transform();
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsSystem::Remove(Collider& c) {
    if (!c.registered_) return;
    // Must come before the collider is forgotten: it takes the shape out of the world or out of
    // the owner's compound.
    DetachCollider(c);
    c.registered_ = false;
    EraseValue(colliders_, &c);
    dirty_ = true;
}

void PhysicsSystem::Add(Joint& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    joints_.push_back(&joint);
    dirty_ = true;
}

void PhysicsSystem::Remove(Joint& joint) {
    if (!joint.registered_) return;
    joint.TearDown(*this);
    joint.registered_ = false;
    EraseValue(joints_, &joint);
}

void PhysicsSystem::Add(WheelCollider& wheel) {
    if (wheel.wheelRegistered_) return;
    wheel.wheelRegistered_ = true;
    wheels_.push_back(&wheel);
    dirty_ = true;
}

void PhysicsSystem::Remove(WheelCollider& wheel) {
    if (!wheel.wheelRegistered_) return;
    // The contact is dropped while owner_ is still set, and the owner's list is cleaned before the
    // pointer to it is lost.
    wheel.DropContact(*this);
    if (wheel.owner_) EraseValue(wheel.owner_->wheels_, &wheel);
    wheel.owner_ = nullptr;
    wheel.wheelRegistered_ = false;
    EraseValue(wheels_, &wheel);
}

// ---------------------------------------------------------------- structure

void PhysicsSystem::Flush() {
    // While Bullet simulates, the structure must not change, and a nested call must not start
    // over. Either way dirty_ is left as it is, so a request raised meanwhile waits for a later
    // Flush.
    if (!dirty_ || stepping_ || flushing_) return;
    flushing_ = true;
    // Cleared before the work, not after, so that a request raised by the work itself, as
    // DetachCollider does for solids, is not lost.
    dirty_ = false;
    // Owners come first because they fill the solids_ lists that BuildBody turns into shapes;
    // joints come last because they connect finished bodies.
    ResolveOwners();
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->shapeDirty_ || rb->modeDirty_ || !rb->inWorld_) BuildBody(*rb);
    }
    for (Joint* j : joints_) {
        if (j->NeedsBuild()) j->Build(*this);
    }
    // Sorted only after the loop above, which walks the same list.
    if (depthsDirty_) SortBodiesByDepth();
    flushing_ = false;
}

// Starts at the component's own object and climbs, so the nearest registered body wins. Null means
// that the collider belongs to the world.
Rigidbody* PhysicsSystem::FindOwner(const Component& c) const {
    for (GameObject* g = c.gameObject(); g; g = g->parent()) {
        for (Rigidbody* rb : g->GetComponents<Rigidbody>()) {
            if (rb->registered_) return rb;
        }
    }
    return nullptr;
}

void PhysicsSystem::ResolveOwners() {
    for (Collider* c : colliders_) {
        Rigidbody* owner = FindOwner(*c);
        // A collider that got no shape stays unplaced and is therefore tried again on every Flush.
        if (owner != c->owner_ || !c->placed_ || c->shapeDirty_) {
            DetachCollider(*c);
            AttachCollider(*c, owner);
        }
    }
    for (WheelCollider* w : wheels_) {
        Rigidbody* owner = FindOwner(*w);
        if (owner == w->owner_) continue;
        // The old contact belongs to the old owner, so it is dropped before the wheel changes
        // hands.
        w->DropContact(*this);
        if (w->owner_) EraseValue(w->owner_->wheels_, w);
        w->owner_ = owner;
        if (owner) owner->wheels_.push_back(w);
    }
}

// Undoes AttachCollider and leaves the collider registered. It can be called on one that was never
// placed: the lookups then find nothing.
void PhysicsSystem::DetachCollider(Collider& c) {
    contacts_->Forget(c);
    if (c.object_) {
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
        // Read before owner_ is cleared below: statics_ lists only standalone colliders without an
        // owner.
        if (!c.owner_) EraseValue(statics_, &c);
    }
    if (Rigidbody* rb = c.owner_) {
        EraseValue(rb->triggers_, &c);
        auto it = std::find(rb->solids_.begin(), rb->solids_.end(), &c);
        if (it != rb->solids_.end()) {
            rb->solids_.erase(it);
            // Taken out of the compound at once: the shape may be freed before the next step.
            if (rb->compound_ && c.shape_) rb->compound_->removeChildShape(c.shape_.get());
            // The remaining solids need a new centre of mass and inertia.
            rb->shapeDirty_ = true;
            dirty_ = true;
        }
    }
    c.owner_ = nullptr;
    c.placed_ = false;
}

// Expects a detached collider, since replacing shape_ frees the old shape. Solids under a body
// merge into its compound at the next BuildBody; triggers and ownerless colliders get a collision
// object of their own here.
void PhysicsSystem::AttachCollider(Collider& c, Rigidbody* owner) {
    c.owner_ = owner;
    Vector3 scale = c.transform()->lossyScale();
    // The shape is made for one scale, so a changed scale needs a new shape.
    if (c.shapeDirty_ || !c.shape_ || scale != c.seenScale_) {
        c.shape_ = c.CreateShape(scale);
        c.seenScale_ = scale;
        c.shapeDirty_ = false;
        if (c.shape_) c.shape_->setUserPointer(&c);
    }
    if (!c.shape_) return;
    ComputeRelativePose(c, owner);
    if (c.isTrigger_ || !owner) {
        PlaceStandalone(c);
        if (owner) owner->triggers_.push_back(&c);
    } else {
        owner->solids_.push_back(&c);
        owner->shapeDirty_ = true;
    }
    c.placed_ = true;
}

void PhysicsSystem::PlaceStandalone(Collider& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    // With this flag Bullet calls the contact-added callback for the object's contacts.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger under a body is moved along by SyncCollidersOf, hence kinematic; one without an
    // owner counts as static.
    flags |= c.owner_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static objects sleep so that bodies resting on them can sleep too.
    object->forceActivationState(c.owner_ ? ACTIVE_TAG : ISLAND_SLEEPING);
    object->setWorldTransform(ToBt(c.transform()->TransformPoint(c.center_), c.transform()->rotation()));
    PhysicsProxy::TagCollider(*object, c, c.gameObject()->layer());
    world_->addCollisionObject(object.get(), 1, -1);
    c.object_ = std::move(object);
    // Ownerless triggers are listed too, so SyncStaticColliders follows them when their transform
    // moves.
    if (!c.owner_) statics_.push_back(&c);
}

// The shape's pose relative to the owner's transform (or the world);
// true when it differs from the one seen before.
bool PhysicsSystem::ComputeRelativePose(Collider& c, const Rigidbody* owner) {
    const Transform& t = *c.transform();
    // The versions are recorded even when the pose turns out equal, so the next step can skip this
    // collider.
    c.seenVersion_ = t.worldVersion();
    c.seenOwnerVersion_ = owner ? owner->transform_->worldVersion() : 0;
    Vector3 p = t.TransformPoint(c.center_);
    Quaternion q = t.rotation();
    if (owner) {
        const Transform& bt = *owner->transform();
        // Takes the world pose into the owner's space: with an unrotated body at (10, 0, 0), a
        // centre at (10, 2, 0) becomes (0, 2, 0). The owner's scale is not divided out, because
        // the shape already has the world scale.
        Quaternion inv = Quaternion::Inverse(bt.rotation());
        p = inv * (p - bt.position());
        q = (inv * q).normalized();
    }
    // A tiny difference is not stored, so the comparison stays with the last pose used and slow
    // drift adds up until it counts.
    if (SamePose(p, q, c.relativePosition_, c.relativeRotation_)) return false;
    c.relativePosition_ = p;
    c.relativeRotation_ = q;
    return true;
}

void PhysicsSystem::BuildBody(Rigidbody& rb) {
    if (!rb.body_) {
        rb.compound_ = std::make_unique<btCompoundShape>(false);
        // No motion state: poses are written and read directly. Mass and inertia are provisional
        // until ApplyMassProperties sets them.
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.compound_.get(), btVector3(1, 1, 1));
        rb.body_ = std::make_unique<btRigidBody>(info);
        rb.body_->setSleepingThresholds(kSleepLinear, kSleepAngular);
        rb.body_->setLinearVelocity(ToBt(rb.pendingVelocity_));
        rb.body_->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
        PhysicsProxy::TagBody(*rb.body_, rb, rb.gameObject()->layer());
        rb.shapeDirty_ = rb.modeDirty_ = true;
    }
    // Shape before mode: RebuildShape raises modeDirty_, since the swept radius is measured on the
    // new compound.
    if (rb.shapeDirty_) RebuildShape(rb);
    if (rb.modeDirty_) ApplyMode(rb);
    // Reached by new bodies and by those that ApplyMode took out to change their kinematic state.
    if (!rb.inWorld_) {
        world_->addRigidBody(rb.body_.get(), 1, -1);
        rb.inWorld_ = true;
        rb.kinematicInWorld_ = rb.isKinematic_;
    }
}

// Refills the compound from solids_, then shifts all children so that the body's origin is the
// centre of mass and its axes are the principal ones, as Bullet expects.
void PhysicsSystem::RebuildShape(Rigidbody& rb) {
    btCompoundShape& compound = *rb.compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    size_t n = rb.solids_.size();
    std::vector<float> volumes(n);
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        volumes[i] = rb.solids_[i]->Volume(rb.solids_[i]->seenScale_);
        total += volumes[i];
    }
    std::vector<btScalar> masses(n);
    for (size_t i = 0; i < n; ++i) {
        // Mass is shared by volume: 10 kg over volumes 1 and 3 gives 2.5 and 7.5. If no solid has
        // volume, the shares are equal.
        masses[i] = total > 0 ? rb.mass_ * volumes[i] / total : rb.mass_ / static_cast<float>(n);
        Collider& c = *rb.solids_[i];
        compound.addChildShape(ToBt(c.relativePosition_, c.relativeRotation_), c.shape_.get());
    }
    btTransform principal = btTransform::getIdentity();
    // Stands when there are no solids: mass / 6 is the inertia of a solid cube with 1 m sides.
    btVector3 inertia = btVector3(1, 1, 1) * (rb.mass_ / 6.0f);
    if (n > 0) compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    rb.frameRotation_ = FromBt(principal.getRotation()).normalized();
    // A custom centre replaces the computed one, while the axes still come from the solids.
    rb.frameOffset_ = rb.customCenterOfMass_ ? rb.customCenter_ : FromBt(principal.getOrigin());
    btTransform toFrame = ToBt(rb.frameOffset_, rb.frameRotation_).inverse();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // The bounds are left alone for each child and recomputed once after the loop.
        compound.updateChildTransform(i, toFrame * compound.getChildTransform(i), false);
    }
    compound.recalculateLocalAabb();
    float floor = 1e-6f * rb.mass_;
    // Kept per unit of mass, so ApplyMassProperties can follow a new mass without a rebuild.
    Vector3 unit = FromBt(inertia) / rb.mass_;
    // The lower bound keeps a very thin shape from getting zero inertia about an axis, which
    // Bullet would take as unable to turn.
    rb.unitInertia_ = {std::max(unit.x, floor), std::max(unit.y, floor), std::max(unit.z, floor)};
    ++rb.generation_;
    rb.shapeDirty_ = false;

    const Transform& t = *rb.transform();
    // Transform to body frame; WriteBack applies the inverse. With no rotation, a transform at (0,
    // 1, 0) and an offset of (0, 0.5, 0) put the body at (0, 1.5, 0).
    btTransform pose = ToBt(t.position(), t.rotation()) * ToBt(rb.frameOffset_, rb.frameRotation_);
    rb.body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so both are
    // set and the rebuild does not look like motion.
    rb.body_->setInterpolationWorldTransform(pose);
    // Without this, SyncBody would take the pose just set for a move from outside.
    rb.syncedVersion_ = t.worldVersion();
    ApplyMassProperties(rb);
    rb.modeDirty_ = true;  // the swept radius depends on the shape
    if (rb.inWorld_) world_->updateSingleAabb(rb.body_.get());
}

void PhysicsSystem::ApplyMassProperties(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    bool kinematic = rb.isKinematic_;
    btVector3 inertia = kinematic ? btVector3(0, 0, 0) : ToBt(rb.unitInertia_ * rb.mass_);
    b.setMassProps(kinematic ? 0 : rb.mass_, inertia);
    // Read after setMassProps, which marks a body of zero mass as static; a kinematic body must
    // carry the kinematic flag instead.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.updateInertiaTensor();
}

// Brings the Bullet body in line with the Rigidbody's settings. It may leave the body outside the
// world, so BuildBody, which adds it again, has to follow.
void PhysicsSystem::ApplyMode(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    // The broadphase decides which pairs exist by kinematic state, so a
    // switch takes the body out and puts it back.
    if (rb.inWorld_ && rb.kinematicInWorld_ != rb.isKinematic_) {
        world_->removeRigidBody(&b);
        rb.inWorld_ = false;
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyMassProperties(rb);
    if (rb.isKinematic_) {
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The state has to be forced, because Bullet ignores ordinary state changes while
        // deactivation is disabled.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    if (rb.useGravity_) {
        // The flag matters beyond this call: Bullet gives world gravity to bodies without it when
        // they are added or when gravity changes.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world_->getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    RigidbodyConstraints k = rb.constraints_;
    using RC = RigidbodyConstraints;
    // A zero factor blocks the solver and forces along that axis; freezing position Y gives (1, 0,
    // 1).
    b.setLinearFactor(btVector3(HasFlag(k, RC::FreezePositionX) ? 0 : 1, HasFlag(k, RC::FreezePositionY) ? 0 : 1,
                                HasFlag(k, RC::FreezePositionZ) ? 0 : 1));
    b.setAngularFactor(btVector3(HasFlag(k, RC::FreezeRotationX) ? 0 : 1, HasFlag(k, RC::FreezeRotationY) ? 0 : 1,
                                 HasFlag(k, RC::FreezeRotationZ) ? 0 : 1));
    if (rb.detection_ != CollisionDetectionMode::Discrete && rb.compound_->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        rb.compound_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = (hi - lo) * 0.5f;
        // Half the thinnest side. Bounds of 2 by 1 by 0.4 give 0.2, so SweepBack acts on moves
        // longer than 0.2 with a sphere of radius 0.16.
        btScalar radius = extent[extent.minAxis()];
        b.setCcdMotionThreshold(radius);
        b.setCcdSweptSphereRadius(radius * 0.8f);
    } else {
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
    }
    rb.modeDirty_ = false;
}

int PhysicsSystem::DepthOf(const Rigidbody& rb) {
    int depth = 0;
    // Counts every ancestor, with or without a body; a root object has depth 0.
    for (GameObject* g = rb.gameObject()->parent(); g; g = g->parent()) ++depth;
    return depth;
}

void PhysicsSystem::SortBodiesByDepth() {
    for (Rigidbody* rb : bodies_) rb->depth_ = DepthOf(*rb);
    // Stable, so bodies of equal depth keep their order from one sort to the next.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    depthsDirty_ = false;
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
    Flush();
    lastStep_ = fixedDeltaTime;
    // A step of 0.02 s in 4 sub-steps gives 0.005 s each.
    float h = fixedDeltaTime / static_cast<float>(subSteps_);
    for (int i = 0; i < subSteps_; ++i) StepOnce(h, i == 0);
    for (Rigidbody* rb : bodies_) {
        // Forces last for the whole fixed step, so they are cleared only after the last sub-step.
        rb->force_ = rb->torque_ = rb->angularAcceleration_ = {};
        rb->pushed_ = false;
    }
    ++stepCount_;
    WriteBack();
    for (WheelCollider* w : wheels_) w->AfterStep(fixedDeltaTime);
    // Comes after the write-back, so the transforms already show the result of the step when
    // contacts are dispatched.
    contacts_->Collect(*dispatcher_);
    contacts_->Dispatch();
}

void PhysicsSystem::StepOnce(float dt, bool first) {
    // Transforms are read in the first sub-step only; after that the simulated poses lead until
    // WriteBack. Bodies go before their colliders, because triggers are placed from the body's new
    // pose.
    if (first) {
        for (Rigidbody* rb : bodies_) {
            if (rb->inWorld_) SyncBody(*rb, dt);
        }
        // SyncBody may have noticed a reparented body. The sort waits until the loop over bodies_
        // has ended.
        if (depthsDirty_) SortBodiesByDepth();
        for (Rigidbody* rb : bodies_) {
            if (rb->inWorld_) SyncCollidersOf(*rb);
        }
        SyncStaticColliders();
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->inWorld_) ApplyAccumulated(*rb, dt, first);
    }
    for (Rigidbody* rb : bodies_) {
        if (!rb->wheels_.empty()) WheelCollider::StepVehicle(*this, *rb, dt);
    }
    for (Joint* j : joints_) j->UpdateDrives(dt);
    // Taken anew in each sub-step, so SweepBack covers exactly the motion of this one.
    for (Rigidbody* rb : bodies_) rb->sweepStart_ = FromBt(rb->body_->getWorldTransform().getOrigin());
    // Turns Flush into a no-op while Bullet walks its objects.
    stepping_ = true;
    // With zero as the maximum, Bullet takes a single step of exactly dt instead of dividing time
    // itself.
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    for (Rigidbody* rb : bodies_) {
        if (rb->detection_ != CollisionDetectionMode::Discrete) SweepBack(*rb);
    }
}

// Bullet sweeps only single convex shapes, and bodies here are compounds, so
// a fast continuous body is swept here: a sphere of its swept radius from
// where it was to where the step put it; it goes back to the first thing in
// the way and the contact there is solved in the next step.
void PhysicsSystem::SweepBack(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    if (!rb.inWorld_ || rb.isKinematic_ || !b.isActive()) return;
    Vector3 to = FromBt(b.getWorldTransform().getOrigin());
    Vector3 motion = to - rb.sweepStart_;
    float distance = motion.magnitude();
    if (distance <= b.getCcdMotionThreshold() || b.getCcdSweptSphereRadius() <= 0) return;
    PhysicsQueries::Filter filter;
    // The sphere must meet only what the body itself would collide with, so triggers and its own
    // colliders are left out as well.
    filter.layerMask = CollisionMaskOf(rb.gameObject()->layer());
    filter.hitTriggers = false;
    filter.ignoreBody = &rb;
    RaycastHit hit;
    Vector3 dir = motion / distance;
    if (!PhysicsQueries::SphereCast(*this, rb.sweepStart_, b.getCcdSweptSphereRadius(), dir, distance, filter, hit)) return;
    // A surface facing along the motion is one the body is leaving, so it must not hold it back.
    if (Vector3::Dot(hit.normal, dir) >= 0) return;
    btTransform pose = b.getWorldTransform();
    // Only the position goes back: a body that went from x = 0 to 5 with a hit at distance 1.8
    // ends at 1.8, keeping its new rotation and its velocity.
    pose.setOrigin(ToBt(rb.sweepStart_ + dir * hit.distance));
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(&b);
}

void PhysicsSystem::SyncBody(Rigidbody& rb, float dt) {
    btRigidBody& b = *rb.body_;
    Transform& t = *rb.transform_;
    // WriteBack records the version after its own writes, so a difference means that something
    // else moved the transform.
    bool moved = t.worldVersion() != rb.syncedVersion_;
    // A sleeping body that nobody touched needs no work.
    if (!moved && !rb.hasMoveTarget_ && !rb.sleepRequested_ && !b.isActive()) {
        rb.velocityBeforeStep_ = {};
        return;
    }
    btTransform offset = ToBt(rb.frameOffset_, rb.frameRotation_);
    Vector3 before = FromBt(b.getWorldTransform().getOrigin());
    if (moved || rb.hasMoveTarget_) {
        // An explicit move target takes precedence over the transform.
        Vector3 p = rb.hasMoveTarget_ ? rb.movePosition_ : t.position();
        Quaternion q = rb.hasMoveTarget_ ? rb.moveRotation_ : t.rotation();
        btTransform pose = ToBt(p, q) * offset;
        b.setWorldTransform(pose);
        // Leaving the interpolation pose behind makes Bullet see a velocity and push things aside.
        // A transform moved by 0.3 m sweeps and one moved by 0.8 m jumps, but a move target sweeps
        // at any distance.
        bool sweep = rb.isKinematic_ &&
                     (rb.hasMoveTarget_ || (FromBt(pose.getOrigin()) - before).magnitude() <= kKinematicJump);
        if (!sweep) b.setInterpolationWorldTransform(pose);
        if (!rb.isKinematic_) {
            b.activate(true);
            // A kinematic body keeps its target, because WriteBack still has to put it into the
            // transform.
            rb.hasMoveTarget_ = false;
        }
        for (Joint* j : joints_) {
            if (j->Uses(rb)) j->WakeBodies();
        }
        // A body of triggers alone has no shape that the wheels' rays or
        // any pair could meet; the step brings its box up to date anyway.
        if (!rb.solids_.empty()) world_->updateSingleAabb(&b);
        if (DepthOf(rb) != rb.depth_) depthsDirty_ = true;  // it may have been reparented
    }
    rb.syncedVersion_ = t.worldVersion();
    // A kinematic body's speed comes from its displacement: 0.1 m in 0.02 s is 5 m/s.
    rb.velocityBeforeStep_ = rb.isKinematic_ ? (FromBt(b.getWorldTransform().getOrigin()) - before) / dt
                                             : FromBt(b.getLinearVelocity());
    // Handled after the move, which wakes the body, so a sleep request in the same step wins.
    if (rb.sleepRequested_) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        if (!rb.isKinematic_) b.setActivationState(ISLAND_SLEEPING);
        rb.sleepRequested_ = false;
    }
}

// Forces act in every sub-step, velocity changes once; drag damps awake bodies.
void PhysicsSystem::ApplyAccumulated(Rigidbody& rb, float dt, bool first) {
    btRigidBody& b = *rb.body_;
    if (rb.isKinematic_) {
        // Dropped, so they do not burst out when the body becomes dynamic later.
        rb.velocityChange_ = rb.angularImpulse_ = rb.angularVelocityChange_ = {};
        rb.wakeRequested_ = false;
        return;
    }
    // Waking comes before the activity test, or a push on a sleeping body would be skipped.
    if (first && (rb.pushed_ || rb.wakeRequested_)) b.activate(true);
    rb.wakeRequested_ = false;
    if (!b.isActive()) return;
    if (rb.drag_ > 0 || rb.angularDrag_ > 0) {
        // Drag 0.5 at 0.02 s scales by 1 / 1.01, about 0.99. The factor stays above zero, so
        // strong drag cannot reverse the motion.
        b.setLinearVelocity(b.getLinearVelocity() * Damped(rb.drag_, dt));
        b.setAngularVelocity(b.getAngularVelocity() * Damped(rb.angularDrag_, dt));
    }
    if (!rb.pushed_) return;
    // Bullet clears forces at the end of stepSimulation, so each sub-step needs them again.
    b.applyCentralForce(ToBt(rb.force_));
    b.applyTorque(ToBt(rb.torque_ + rb.ApplyWorldInertia(rb.angularAcceleration_)));
    if (!first) return;
    // Setting a velocity bypasses Bullet's linear and angular factors, so the changes are
    // constrained here.
    b.setLinearVelocity(b.getLinearVelocity() + ToBt(rb.ConstrainLinear(rb.velocityChange_)));
    Vector3 dw = rb.angularVelocityChange_ + rb.ApplyWorldInverseInertia(rb.angularImpulse_);
    b.setAngularVelocity(b.getAngularVelocity() + ToBt(rb.ConstrainAngular(dw)));
    btScalar w = b.getAngularVelocity().length();
    // Scales the whole vector and so keeps the axis: a limit of 7 halves a speed of 14.
    if (w > rb.maxAngularVelocity_ && w > 0) b.setAngularVelocity(b.getAngularVelocity() * (rb.maxAngularVelocity_ / w));
    rb.velocityChange_ = rb.angularImpulse_ = rb.angularVelocityChange_ = {};
}

// Every change of a transform bumps its version and those of everything below
// it by one, so a collider whose version moved on exactly as far as its
// body's only moved with the body.
bool PhysicsSystem::MovedWithOwner(const Collider& c, const Rigidbody& owner) {
    // If the collider went from 10 to 12 and the body from 5 to 7, both moved on by 2 and the
    // relative pose holds. At 13 the collider has also moved by itself.
    return c.transform_->worldVersion() - c.seenVersion_ == owner.transform_->worldVersion() - c.seenOwnerVersion_;
}

void PhysicsSystem::SyncCollidersOf(Rigidbody& rb) {
    btRigidBody& b = *rb.body_;
    btTransform toFrame = ToBt(rb.frameOffset_, rb.frameRotation_).inverse();
    bool partMoved = false;
    for (size_t i = 0; i < rb.solids_.size(); ++i) {
        Collider& c = *rb.solids_[i];
        if (MovedWithOwner(c, rb)) continue;
        if (FindOwner(c) != &rb) {  // moved under another body (or out of this one)
            // A new owner or scale needs restructuring, so it is left to the next Flush.
            dirty_ = true;
            continue;
        }
        if (c.transform_->lossyScale() != c.seenScale_) {
            c.shapeDirty_ = true;
            dirty_ = true;
            continue;
        }
        if (ComputeRelativePose(c, &rb)) {
            // Index i fits because RebuildShape adds the children in the order of solids_.
            // Attaching or detaching a solid marks the shape for a rebuild, which restores that
            // match.
            rb.compound_->updateChildTransform(static_cast<int>(i), toFrame * ToBt(c.relativePosition_, c.relativeRotation_), true);
            partMoved = true;
        }
    }
    if (partMoved) {
        // A body at rest has to react to its changed shape.
        b.activate(true);
        world_->updateSingleAabb(&b);
    }
    if (rb.triggers_.empty()) return;
    // Removes the centre of mass offset, since relative poses refer to the owner's transform and
    // not to the body frame.
    btTransform bodyFrame = b.getWorldTransform() * toFrame;
    bool awake = b.isActive();
    for (Collider* c : rb.triggers_) {
        if (!MovedWithOwner(*c, rb)) ComputeRelativePose(*c, &rb);
        c->object_->setWorldTransform(bodyFrame * ToBt(c->relativePosition_, c->relativeRotation_));
        c->object_->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        // Nothing in the step before the pair search looks for triggers, and
        // that search brings the boxes of awake objects up to date.
        if (!awake) world_->updateSingleAabb(c->object_.get());
    }
}

void PhysicsSystem::SyncStaticColliders() {
    for (Collider* c : statics_) {
        if (c->transform_->worldVersion() == c->seenVersion_) continue;
        // Any registered body above means a new owner, as the colliders listed here have none.
        if (FindOwner(*c)) {  // moved under a body
            dirty_ = true;
            continue;
        }
        if (c->transform_->lossyScale() != c->seenScale_) {
            c->shapeDirty_ = true;
            dirty_ = true;
            continue;
        }
        // Without an owner the relative pose is the world pose, so it goes to the object
        // unchanged.
        if (ComputeRelativePose(*c, nullptr)) {
            c->object_->setWorldTransform(ToBt(c->relativePosition_, c->relativeRotation_));
            world_->updateSingleAabb(c->object_.get());
        }
    }
}

// Parents before children: writing a parent moves its children's
// transforms, so a child body written after it lands where the simulation has it.
void PhysicsSystem::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        Transform& t = *rb->transform_;
        // For kinematic bodies the transform leads, so only a pending move target is written.
        if (rb->isKinematic_) {
            if (rb->hasMoveTarget_) {
                t.SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
                rb->hasMoveTarget_ = false;
                rb->syncedVersion_ = t.worldVersion();
            }
            continue;
        }
        const btRigidBody& b = *rb->body_;
        // A sleeping body is still written when its version changed, for instance because a parent
        // written earlier in this loop carried it along.
        if (!b.isActive() && t.worldVersion() == rb->syncedVersion_) continue;
        btTransform pose = b.getWorldTransform() * ToBt(rb->frameOffset_, rb->frameRotation_).inverse();
        Vector3 p = FromBt(pose.getOrigin());
        Quaternion q = FromBt(pose.getRotation()).normalized();
        // An equal pose is not written, which spares this transform and everything below it a
        // version bump.
        if (!SamePose(p, q, t.position(), t.rotation())) t.SetPositionAndRotation(p, q);
        rb->syncedVersion_ = t.worldVersion();
    }
}
