// The forklift's tyre grip while it stands on slippery floors. Added to the
// forklift's body by the first icy patch it meets; it keeps the tyres' dry
// grip, counts the patches the body is on (neighbouring patches overlap
// while it crosses from one to the next) and gives the dry grip back when
// it leaves the last one.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsTypes.h"

class WheelCollider;

class IceGrip : public Behaviour {
    COMPONENT(IceGrip)
public:
    int _patches = 0;

    void Enter(float gripFactor);
    void Leave();

private:
    struct DryGrip {
        Ref<WheelCollider> wheel;
        float forward = 1;
        float sideways = 1;
    };
    void SetGrip(float factor);

    std::vector<DryGrip> dry_;
};
