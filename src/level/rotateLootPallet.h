// Spins the loot pallet's gift about its vertical axis: `_speed` degrees
// each frame.
#pragma once
#include "platform/engine/Component.h"

class rotateLootPallet : public Behaviour {
    COMPONENT(rotateLootPallet)
public:
    float _speed = 1;

    void Update() override;
};
