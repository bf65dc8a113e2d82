// Placed in every level scene: brings in the shared in-level interface.
#pragma once
#include "platform/engine/Component.h"

class ui_loader : public Behaviour {
    COMPONENT(ui_loader)
public:
    void Awake() override;
};
