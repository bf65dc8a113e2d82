// Fires an animator trigger the first time anything enters its trigger
// volume (a shutter that rolls up when the forklift comes near).
#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class AnimationTrigger : public Behaviour {
    COMPONENT(AnimationTrigger)
public:
    Ref<Animator> _animator;
    std::string _animationToPlay;
    bool _active = true;

    void OnTriggerEnter(Collider& other) override;
};
