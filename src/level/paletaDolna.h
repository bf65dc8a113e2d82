// The bottom of a pallet, which carries its physics body: decides from the
// contacts with the forks and the pallet's own height when the pallet
// counts as picked up (held off its resting height with fork contact for a
// second) and when as dropped (a second without fork contact while it
// still rests on something).
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

class palletBase;

class paletaDolna : public Behaviour {
    COMPONENT(paletaDolna)
public:
    Ref<palletBase> _pb;
    bool _isLootBox = false;
    Ref<Rigidbody> _PalletRb;
    std::vector<Ref<GameObject>> currentCollisions;
    bool _activated = false;
    bool _touching = false;
    bool _picked = false;
    bool _dropped = true;
    float _delayBeforeAction = 1;
    float _delayBeforeActionCurrent = 1;
    float _baseYposition = 0;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    float Height() const;
    bool ForksAmongContacts();
};
