// A walking person as an obstacle of the rodeo: keeps facing the forklift,
// and when the forklift, its forks or a pallet touches it, stops the person,
// plays the hit and fails the run.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;
class HumanAnimatedBase;

class RodeoHuman : public Behaviour {
    COMPONENT(RodeoHuman)
public:
    bool _stopped = false;
    Ref<Animator> _animator;
    Ref<HumanAnimatedBase> _hab;
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Whether a contact with an object of this tag stops the person.
    static bool IsHitBy(const GameObject& other);
};
