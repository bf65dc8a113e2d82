// The platform of a scale: senses the bodies resting on it. A pallet on it
// shows its nominal weight on the display; any body leaving it shows 0.
#pragma once
#include <cstdint>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "props/Scales.h"

class WeightScales : public Behaviour {
    COMPONENT(WeightScales)
public:
    Ref<Scales> _scales;
    int registeredRigidbodies = 0;
    float combinedForce = 0;
    float calculatedMass = 0;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    void Touching(const Collision& collision);
    void Recompute();

    float forceToMass = 0;
    std::map<uint64_t, float> impulsePerRigidBody;  // by body handle
    float currentDeltaTime = 0;
    float lastDeltaTime = 0;
};
