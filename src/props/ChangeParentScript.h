// Moves its object under another parent when the scene starts (keeping its
// place in the world).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class ChangeParentScript : public Behaviour {
    COMPONENT(ChangeParentScript)
public:
    Ref<Transform> _newParent;

    void Start() override;
};
