// The seasonal warehouse's news entry: a locked look until the warehouse opens.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

class SpecialWarehouseButton : public Behaviour {
    COMPONENT(SpecialWarehouseButton)
public:
    Ref<GameObject> _lockedState;
    Ref<GameObject> _unlockedState;

    void Unlock();
};
