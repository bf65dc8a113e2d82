// The parking place that ends the level, once, when the forklift's finish
// collider enters it.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"


class FinishLine : public Behaviour {
    COMPONENT(FinishLine)
public:
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    Ref<Animator> _animator;
    bool _fired = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
