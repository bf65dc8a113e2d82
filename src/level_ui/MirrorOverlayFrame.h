// The frame of the forks camera's picture on the HUD: it sits exactly
// around the viewport the forks camera draws into, which depends on the
// screen's shape.
#pragma once
#include "platform/engine/Component.h"

class MirrorOverlayFrame : public Behaviour {
    COMPONENT(MirrorOverlayFrame)
public:
    float border = 10;  // virtual pixels of frame around the picture

    void LateUpdate() override;
};
