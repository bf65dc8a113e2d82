// Drops the orbit camera's follow point 2.2 m while the forklift, its forks
// or a pallet is inside (a low roof over the aisle).
#pragma once
#include "camera/CameraDrag.h"
#include "platform/engine/GameObject.h"

class CameraTrigger : public Behaviour {
    COMPONENT(CameraTrigger)
public:
    Ref<CameraDrag> _cd;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static bool Counts(Collider& other);
};
