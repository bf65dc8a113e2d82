// Stops its animation ("stopped") the first time something other than a
// wall runs into it.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

class StopAnimatingOnCollision : public Behaviour {
    COMPONENT(StopAnimatingOnCollision)
public:
    Ref<Animator> _animator;
    bool _active = true;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};
