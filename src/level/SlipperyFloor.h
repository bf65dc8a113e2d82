// A patch of icy floor in the cold store. While the forklift's body is on
// it, its tyres grip a fraction of what they grip on dry concrete, so it
// slides on in a turn and takes longer to stop.
#pragma once
#include "platform/engine/Component.h"

class SlipperyFloor : public Behaviour {
    COMPONENT(SlipperyFloor)
public:
    // Share of the tyres' usual grip left on this floor.
    float _gripFactor = 0.35f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
