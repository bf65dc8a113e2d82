// An object that counts as a crash when the player knocks it out of place:
// a contact with anything but a wall arms it, and moving more than 5 cm
// from where it stood while something touches it gives the penalty.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

class CollectibleObject;

class TimePenaltyOnCollision : public Behaviour {
    COMPONENT(TimePenaltyOnCollision)
public:
    float _penalty = 0;
    Ref<CollectibleObject> _co;
    bool _dontDestroyMe = false;
    bool _active = false;
    Vector3 _initialPosition;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    Ref<Behaviour> uiManager_;  // the in-level interface, found at start
};
