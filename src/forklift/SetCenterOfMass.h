// Moves the centre of mass of its object's body to `com` (local
// coordinates) when the scene starts: a forklift's counterweight keeps it
// low and behind the middle.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

class SetCenterOfMass : public Behaviour {
    COMPONENT(SetCenterOfMass)
public:
    Vector3 com;

    void Start() override;
};
