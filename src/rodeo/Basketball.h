// The ball of the basketball level: the forklift pushes it into the goal.
// Touching a wall or a pallet fails the run; bins and bales on the course
// only slow it down.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Rigidbody;

class Basketball : public Behaviour {
    COMPONENT(Basketball)
public:
    static constexpr float kSecondsToSummary = 2.0f;

    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    bool _stopped = false;
    Ref<Rigidbody> _rb;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void Scored();

private:
    void SetDrag(float drag, float angularDrag);
};
