// A pick-up of the level: one of the four letters F, O, R, K, or a safety
// poster. Touched by the forklift, its forks, a pallet or another physical
// object it is collected once and reported to the in-level interface.
#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"


class CollectibleObject : public Behaviour {
    COMPONENT(CollectibleObject)
public:
    std::string _collectibleName;  // "F", "O", "R" or "K"
    int _childEnable = 0;          // which model variant below the first child to show
    Ref<GameObject> _CollectFX;
    Ref<GameObject> _CollectFXBlue;  // in special warehouse levels
    AudioClipRef _collectSound;
    bool _thisIsSafetyPoster = false;
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    Ref<Animator> _animator;
    bool _collected = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void CollectItem();
    void DestroyItem();

private:
    void CollectBy(const GameObject& other);
    void ShowVariant();
};
