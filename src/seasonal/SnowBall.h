// The winter levels' snowball: pushed around by the forklift it grows as it
// rolls, three times as fast over snow as over the bare floor, and reports
// its size to the in-level interface, which awards the snowball challenges.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quaternion.h"

class Collider;
class Rigidbody;

class SnowBall : public Behaviour {
    COMPONENT(SnowBall)
public:
    // Growth per metre rolled is 1 / divisor of the scale.
    static constexpr float kSnowDivisor = 500;
    static constexpr float kFloorDivisor = 1500;

    Ref<Rigidbody> _rb;
    bool _isOnSnow = false;
    Quaternion lastRot;
    float _currentScale = 1;
    Ref<Behaviour> _ui;  // the in-level interface, found at start
    bool _useInSandbox = false;  // the sandbox's ball grows but reports nothing

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;

private:
    void FindInterface();
    float colliderScale_ = 1;  // the scale the physics sphere was last built at
};
