// Hides its object a set time after the scene starts. The object is only
// deactivated, not deleted, so references to it stay good.
#pragma once
#include "platform/engine/Component.h"

class DestroyOverTime : public Behaviour {
    COMPONENT(DestroyOverTime)
public:
    float _time = 0;

    void Start() override;
    void Destroy();
};
