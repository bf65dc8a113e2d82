// The parking place that ends the level, once, when the forklift's finish
// collider enters it.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

class UIManager;

class FinishLine : public Behaviour {
    COMPONENT(FinishLine)
public:
    Ref<UIManager> _uiManager;
    Ref<Animator> _animator;
    bool _fired = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
