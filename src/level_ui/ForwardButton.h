// A diagnostic on the forward pedal: each press logs where the pedal sits
// and where the finger came down, for lining up the pedal on new screens.
#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UIEventHandler.h"

class ForwardButton : public Behaviour, public UIEventHandler {
    COMPONENT(ForwardButton)
public:
    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
};
