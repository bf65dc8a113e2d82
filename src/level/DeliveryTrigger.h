// A delivery zone: a pallet counts as delivered here once its delivery
// collider has stayed inside for a second, and is withdrawn once it has been
// out for a second. The level's manager decides whether the pallet belongs.
#pragma once
#include "platform/engine/GameObject.h"

class LevelManager;
class palletBase;

class DeliveryTrigger : public Behaviour {
    COMPONENT(DeliveryTrigger)
public:
    Ref<LevelManager> _lm;
    Ref<Behaviour> _rlm;
    float _timout = 1;
    float _currentTimeout = 1;
    bool _colliding = false;
    bool _delivered = false;
    Ref<palletBase> _currentPb;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void MarkAsDelivered();
    void UnmarkDelivered();
    void ResetThisTrigger();

private:
    // The pallet of a delivery collider, or null when it is something else.
    bool TakePallet(Collider& other);
    void Report(const char* operation);
};
