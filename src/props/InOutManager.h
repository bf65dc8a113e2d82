// Tells the orbit camera whether the forklift is inside the building or
// out in the yard, as it drives through the doorway's triggers.
#pragma once
#include "camera/CameraDrag.h"
#include "platform/engine/GameObject.h"

class InOutManager : public Behaviour {
    COMPONENT(InOutManager)
public:
    Ref<CameraDrag> _MainCamera;
    bool _InTrigger = false;
    bool _OutTrigger = false;

    void OnTriggerEnter(Collider& other) override;
};
