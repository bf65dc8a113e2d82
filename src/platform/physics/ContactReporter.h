// Turns Bullet's contact manifolds into the behaviours' contact and trigger
// hooks, once after each step.
//
// - Pairs are pairs of colliders: a body of several colliders touching a
//   wall reports one pair per collider that touches it. A pair touches
//   while one of its contact points is closer than 1 cm (solid pairs) or
//   overlapping (pairs with a trigger).
// - Enter in the step a pair begins to touch, Stay in every later step while
//   it touches and one side is awake, Exit in the step it stops. Pairs whose
//   bodies both sleep keep touching without Stay events.
// - Trigger pairs (either collider is a trigger) call OnTriggerEnter/Stay/Exit
//   with the other collider; solid pairs call OnCollisionEnter/Stay/Exit with
//   a Collision. Trigger hooks run before collision hooks, exits first.
// - Each side's hooks run on every behaviour (enabled or not) of the
//   collider's object and, when it differs, of its body's object.
// - A collider that is disabled, deactivated or destroyed leaves its pairs
//   without exit hooks; no hook runs on a behaviour being destroyed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"

class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;
class Behaviour;
class CollisionFilter;
class GameObject;

class ContactReporter {
public:
    explicit ContactReporter(const CollisionFilter& filter);

    // Reads the manifolds after a step.
    void Collect(btCollisionDispatcher& dispatcher);
    // Runs the hooks for what Collect found.
    void Dispatch();
    // Drops the collider's pairs without telling anyone.
    void Forget(const Collider& collider);
    void Clear();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Collider* a = nullptr;  // the collider with the lower instance id
        Collider* b = nullptr;
        const btCollisionObject* objectA = nullptr;  // what a and b are simulated as
        const btCollisionObject* objectB = nullptr;
        bool trigger = false;
        bool touching = false;  // seen in a step before the current one
        bool exiting = false;
        uint64_t seenStep = 0;
        Vector3 impulseOnA;
        std::vector<ContactPoint> contactsOfA;  // as seen from a
    };
    struct Event {
        Phase phase;
        size_t pair;
    };
    struct Key {
        uint64_t a, b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };

    void CollectManifold(const btPersistentManifold& manifold);
    Pair& Touch(Collider& c0, Collider& c1, const btCollisionObject& o0, const btCollisionObject& o1);
    bool BothAsleep(const Pair& pair) const;
    void Deliver(const Pair& pair, Phase phase);
    void DeliverSide(Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase);
    void CallHooks(GameObject& target, Collider& other, Phase phase, bool trigger);
    void RemovePair(size_t index);
    static Vector3 VelocityBeforeStep(const Collider& c);
    void RemoveFinished();

    const CollisionFilter& filter_;
    uint64_t step_ = 0;
    std::vector<Pair> pairs_;
    std::unordered_map<Key, size_t, KeyHash> index_;
    // Scratch reused between steps.
    std::vector<Event> events_;
    std::vector<Ref<Behaviour>> targets_;
    bool dispatching_ = false;
    Collision collision_;
};
