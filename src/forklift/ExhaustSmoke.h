// Exhaust smoke from the forklift's pipe: a few soft puffs, its children,
// that rise, drift backwards in the wind of the pipe, swell and fade, one
// after another in an endless cycle.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

class ExhaustSmoke : public Behaviour {
    COMPONENT(ExhaustSmoke)
public:
    float lifetime = 1.6f;
    float riseSpeed = 0.45f;
    // Local drift per second, on top of the rise.
    Vector3 drift{0, 0, -0.12f};
    float startSize = 0.06f;
    float endSize = 0.3f;

    void Update() override;

private:
    float clock_ = 0;
};
