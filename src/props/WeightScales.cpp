/*
 * Turns contact impulses into forces and keeps one force per touching body. The enter and stay
 * callbacks both go through Touching, which stores the body's force and has Recompute rebuild the
 * count, sum and mass; leaving erases the entry and recomputes. The display gets the pallet's
 * nominal weight, not the computed mass.
 */
#include "props/WeightScales.h"

#include <cmath>

#include "level/paletaDolna.h"
#include "level/palletBase.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(WeightScales);

namespace {
// Handle index in the high 32 bits, generation in the low ones: index 3, generation 2 gives
// 12884901890. A reused index with a new generation thus gets its own key.
uint64_t KeyOf(const Rigidbody& body) {
    ObjectHandle h = body.handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}
}  // namespace

void WeightScales::Reflect(TypeBuilder<WeightScales>& t) {
    t.field("_scales", &WeightScales::_scales);
    t.field("registeredRigidbodies", &WeightScales::registeredRigidbodies);
    t.field("combinedForce", &WeightScales::combinedForce);
    t.field("calculatedMass", &WeightScales::calculatedMass);
}

void WeightScales::Awake() { forceToMass = 2.0f / Physics::gravity().magnitude(); }

void WeightScales::FixedUpdate() {
    lastDeltaTime = currentDeltaTime;
    currentDeltaTime = Time::deltaTime();
}

void WeightScales::Recompute() {
    registeredRigidbodies = static_cast<int>(impulsePerRigidBody.size());
    combinedForce = 0;
    for (const auto& [body, force] : impulsePerRigidBody) combinedForce += force;
    calculatedMass = combinedForce * forceToMass;
}

// The body's own object carries the pallet's sensor, whichever of the
// pallet's boards touches the platform.
void WeightScales::Touching(const Collision& collision) {
    if (!collision.rigidbody) return;
    // Before the first full step there is no previous step length yet.
    float dt = lastDeltaTime > 0 ? lastDeltaTime : Time::fixedDeltaTime();
    // Assignment keeps one entry per body. An impulse of 2 over 0.02 s gives a force of 100.
    impulsePerRigidBody[KeyOf(*collision.rigidbody)] = std::abs(collision.impulse.y) / dt;
    Recompute();
    paletaDolna* sensor = collision.rigidbody->gameObject()->GetComponent<paletaDolna>();
    // Bodies without a sensor leave the shown value as it was.
    if (_scales && sensor && sensor->_pb) _scales->_finalWeightCurrent = sensor->_pb->_weight;
}

void WeightScales::OnCollisionEnter(const Collision& collision) { Touching(collision); }

void WeightScales::OnCollisionStay(const Collision& collision) { Touching(collision); }

void WeightScales::OnCollisionExit(const Collision& collision) {
    if (!collision.rigidbody) return;
    impulsePerRigidBody.erase(KeyOf(*collision.rigidbody));
    Recompute();
    if (_scales) _scales->_finalWeightCurrent = 0;
}
