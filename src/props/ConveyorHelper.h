// Carried by a pallet that rides conveyor belts: which belt point it heads
// for next.
#pragma once
#include "platform/engine/Component.h"

class ConveyorHelper : public Behaviour {
    COMPONENT(ConveyorHelper)
public:
    int _currentPoint = 0;
};
