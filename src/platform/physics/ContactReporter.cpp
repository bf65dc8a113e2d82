/*
 * Turns the contact points of a step into enter, stay and exit hooks. Collect advances step_ and
 * files each point under its pair of colliders; Dispatch, which must follow it, compares each
 * pair's seenStep with step_ to choose the phase, then sorts and delivers the events. Pairs lie in
 * pairs_ while index_ maps their instance ids to positions there, so the two must change together.
 * Hooks may make colliders leave during Dispatch, so Forget then only blanks their pairs, and
 * removal waits until the events are done.
 */
#include "platform/physics/ContactReporter.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Solid surfaces closer than this touch (contacts form slightly ahead of
// the actual touch, so resting bodies do not flicker in and out).
constexpr btScalar kContactOffset = 0.01f;

}  // namespace

ContactReporter::ContactReporter(const CollisionFilter& filter) : filter_(filter) {}

// The solver has already changed the current velocities by the time hooks run, so the ones saved
// before the step are used. A collider without a body counts as still.
Vector3 ContactReporter::VelocityBeforeStep(const Collider& c) {
    return c.owner_ ? c.owner_->velocityBeforeStep_ : Vector3{};
}

// A pair that still touches afterwards starts again with Enter. Must not be called from a hook,
// because the events being delivered hold positions in pairs_.
void ContactReporter::Clear() {
    pairs_.clear();
    index_.clear();
}

void ContactReporter::Collect(btCollisionDispatcher& dispatcher) {
    RemoveFinished();
    // Counting up before the first manifold makes the first step 1, so a new pair, whose seenStep
    // is 0, never looks as if it had been seen already.
    ++step_;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) CollectManifold(*dispatcher.getManifoldByIndexInternal(i));
}

void ContactReporter::CollectManifold(const btPersistentManifold& manifold) {
    if (manifold.getNumContacts() == 0) return;
    const btCollisionObject& o0 = *manifold.getBody0();
    const btCollisionObject& o1 = *manifold.getBody1();
    // Sleeping pairs are not looked at: they keep whatever state they had.
    if (!o0.isActive() && !o1.isActive()) return;
    // A manifold can outlast a change of layers or settings, so the rule is asked again. A pair
    // refused here is not marked as seen, and Dispatch lets it exit.
    if (!filter_.Admits(o0, o1)) return;
    bool trigger = PhysicsProxy::IsTrigger(o0) || PhysicsProxy::IsTrigger(o1);
    // At a distance of 0.004 a solid pair already touches, while a trigger pair needs a negative
    // distance.
    btScalar reach = trigger ? 0 : kContactOffset;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() >= reach) continue;
        Collider* c0 = PhysicsProxy::ColliderOf(o0, point.m_index0);
        Collider* c1 = PhysicsProxy::ColliderOf(o1, point.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // The reference holds only until the next Touch, which may grow pairs_ and move its
        // elements.
        Pair& pair = Touch(*c0, *c1, o0, o1);
        bool flip = pair.a != c0;  // Bullet's normal points from body 1 towards body 0
        Vector3 normal = FromBt(point.m_normalWorldOnB);
        if (flip) normal = -normal;
        ContactPoint cp;
        cp.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        cp.normal = normal;
        cp.separation = point.getDistance();
        cp.thisCollider = pair.a;
        cp.otherCollider = pair.b;
        pair.contactsOfA.push_back(cp);
        // The applied impulse is the push along the normal, without friction. Two points with the
        // normal (0, 1, 0) and impulses 2 and 3 add up to (0, 5, 0).
        pair.impulseOnA += normal * point.getAppliedImpulse();
    }
}

ContactReporter::Pair& ContactReporter::Touch(Collider& c0, Collider& c1, const btCollisionObject& o0,
                                              const btCollisionObject& o1) {
    Collider* a = &c0;
    Collider* b = &c1;
    const btCollisionObject* objectA = &o0;
    const btCollisionObject* objectB = &o1;
    // Ordering by instance id gives a pair the same key whichever way round Bullet lists it: ids 9
    // and 4 become (4, 9). The objects swap too, so that objectA stays the one of a.
    if (b->GetInstanceID() < a->GetInstanceID()) {
        std::swap(a, b);
        std::swap(objectA, objectB);
    }
    Key key{a->GetInstanceID(), b->GetInstanceID()};
    // The size before the push is the position the new pair is about to get.
    auto [it, inserted] = index_.try_emplace(key, pairs_.size());
    if (inserted) {
        Pair pair;
        pair.a = a;
        pair.b = b;
        pair.objectA = objectA;
        pair.objectB = objectB;
        pair.trigger = a->isTrigger() || b->isTrigger();
        pairs_.push_back(std::move(pair));
    }
    Pair& pair = pairs_[it->second];
    // The first point of a step throws out the contacts and impulse of the last one; later points
    // add to them. The touching flag is left alone, as Dispatch needs it to tell Enter from Stay.
    if (pair.seenStep != step_) {
        pair.seenStep = step_;
        pair.contactsOfA.clear();
        pair.impulseOnA = {};
    }
    return pair;
}

// A collider's object stays the same while it is placed (moving it elsewhere
// forgets its pairs first), so the pair can keep the pointers.
bool ContactReporter::BothAsleep(const Pair& pair) const {
    return !pair.objectA->isActive() && !pair.objectB->isActive();
}

void ContactReporter::Dispatch() {
    events_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        if (!pair.a) continue;
        // A pair first seen in step 7 gets Enter, in step 8 Stay, and Exit if step 9 misses it
        // with one side awake. If both sleep it gets no event and keeps its touching flag, so it
        // goes on with Stay after waking.
        if (pair.seenStep == step_) {
            events_.push_back({pair.touching ? Phase::Stay : Phase::Enter, i});
            pair.touching = true;
        } else if (!BothAsleep(pair)) {
            pair.exiting = true;
            pair.contactsOfA.clear();
            pair.impulseOnA = {};
            events_.push_back({Phase::Exit, i});
        }
    }
    // Triggers first, and within each kind exits before the rest.
    auto rank = [this](const Event& e) { return (pairs_[e.pair].trigger ? 0 : 2) + (e.phase == Phase::Exit ? 0 : 1); };
    // The ranks are 0 for trigger exits, 1 for other trigger events, 2 for solid exits and 3 for
    // the rest. The stable sort keeps the order of pairs_ within a rank.
    std::stable_sort(events_.begin(), events_.end(),
                     [&](const Event& x, const Event& y) { return rank(x) < rank(y); });
    // While this is set Forget removes nothing, since a removal moves the last pair into the gap
    // and later events would then reach the wrong pair.
    dispatching_ = true;
    for (const Event& e : events_) {
        // A hook of an earlier event may have blanked this pair.
        if (pairs_[e.pair].a) Deliver(pairs_[e.pair], e.phase);
    }
    dispatching_ = false;
    RemoveFinished();
}

void ContactReporter::Deliver(const Pair& pair, Phase phase) {
    DeliverSide(*pair.a, *pair.b, pair, true, phase);
    // The hooks of the first side may have made either collider leave, which clears both pointers.
    if (pair.a && pair.b) DeliverSide(*pair.b, *pair.a, pair, false, phase);
}

void ContactReporter::DeliverSide(Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase) {
    if (!pair.trigger) {
        collision_.collider = &other;
        collision_.rigidbody = other.owner_;
        collision_.gameObject = other.gameObject();
        collision_.transform = other.transform();
        // If this side falls at (0, -5, 0) onto a still floor, it is told (0, 5, 0).
        collision_.relativeVelocity = VelocityBeforeStep(other) - VelocityBeforeStep(self);
        collision_.impulse = selfIsA ? pair.impulseOnA : -pair.impulseOnA;
        // Copied, so that turning the contacts round for b leaves the pair's own list as a sees
        // it.
        collision_.contacts = pair.contactsOfA;
        if (!selfIsA) {
            for (ContactPoint& cp : collision_.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
        }
    }
    // Both are fetched before any hook runs, so the second call does not depend on what the first
    // did to the collider.
    GameObject* own = self.gameObject();
    Rigidbody* body = self.owner_;
    CallHooks(*own, other, phase, pair.trigger);
    if (body && body->gameObject() != own && !body->IsDestroying()) CallHooks(*body->gameObject(), other, phase, pair.trigger);
}

void ContactReporter::CallHooks(GameObject& target, Collider& other, Phase phase, bool trigger) {
    targets_.clear();
    // Every component but the transform is a behaviour (Transform is final
    // and the only other direct child of Component), so the transform is
    // skipped by address instead of asking the type system of each one:
    // contacts are delivered many times a step.
    const Component* transform = target.transform();
    for (const auto& c : target.components()) {
        if (c.get() != transform) targets_.emplace_back(static_cast<Behaviour*>(c.get()));
    }
    // Works on a list of references made beforehand, because a hook may add or remove components
    // of the target. Each turn checks again, as the previous hook may have destroyed this
    // behaviour or the other collider.
    for (const Ref<Behaviour>& ref : targets_) {
        Behaviour* b = ref.get();
        if (!b || b->IsDestroying() || other.IsDestroying()) continue;
        if (trigger) {
            if (phase == Phase::Enter) b->OnTriggerEnter(other);
            else if (phase == Phase::Stay) b->OnTriggerStay(other);
            else b->OnTriggerExit(other);
        } else {
            if (phase == Phase::Enter) b->OnCollisionEnter(collision_);
            else if (phase == Phase::Stay) b->OnCollisionStay(collision_);
            else b->OnCollisionExit(collision_);
        }
    }
}

void ContactReporter::Forget(const Collider& collider) {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        if (pair.a != &collider && pair.b != &collider) continue;
        // The key is built from the colliders' ids, so the entry has to go before the pointers are
        // cleared.
        index_.erase(Key{pair.a->GetInstanceID(), pair.b->GetInstanceID()});
        pair.a = pair.b = nullptr;
    }
    if (!dispatching_) RemoveFinished();
}

void ContactReporter::RemoveFinished() {
    // Goes from the back because RemovePair fills the gap with the last pair, which this loop has
    // then already checked.
    for (size_t i = pairs_.size(); i-- > 0;) {
        if (!pairs_[i].a || pairs_[i].exiting) RemovePair(i);
    }
}

void ContactReporter::RemovePair(size_t index) {
    Pair& pair = pairs_[index];
    // A blanked pair lost its index entry in Forget.
    if (pair.a) index_.erase(Key{pair.a->GetInstanceID(), pair.b->GetInstanceID()});
    // Of five pairs, removing number 1 moves number 4 into its place and points that pair's index
    // entry at 1. This avoids shifting the others, but does not keep their order.
    if (index + 1 != pairs_.size()) {
        pairs_[index] = std::move(pairs_.back());
        const Pair& moved = pairs_[index];
        if (moved.a) index_[Key{moved.a->GetInstanceID(), moved.b->GetInstanceID()}] = index;
    }
    pairs_.pop_back();
}
