// Sits on the on-screen steering wheel and remembers which touch holds it,
// so the wheel follows that finger and no other.
#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UIEventHandler.h"

class wheelTouch : public Behaviour, public UIEventHandler {
    COMPONENT(wheelTouch)
public:
    // The finger that pressed the wheel's widget; -1 once it lets go.
    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
    int GetTouchId() const { return _touchId; }

    int _touchId = -1;
};
