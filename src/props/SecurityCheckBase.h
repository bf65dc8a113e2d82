// A security gate's monitor: shows "checking" while a pallet passes through
// its trigger and "idle" again when it has left.
#pragma once
#include "platform/engine/GameObject.h"

class SecurityCheckBase : public Behaviour {
    COMPONENT(SecurityCheckBase)
public:
    Ref<GameObject> _monitorIdle;
    Ref<GameObject> _monitorProcessing;
    Ref<GameObject> _monitorError;
    bool _isTouching = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Show(GameObject* screen);
};
