// A parked truck standing on its wheel colliders: each physics step the
// wheel models take the pose of their wheels.
#pragma once
#include <vector>

#include "forklift/AxleInfo.h"
#include "platform/engine/GameObject.h"

class TruckBasic : public Behaviour {
    COMPONENT(TruckBasic)
public:
    std::vector<AxleInfo> axleInfos;

    void FixedUpdate() override;

private:
    static void Follow(const Ref<WheelCollider>& wheel, const Ref<GameObject>& model);
};
