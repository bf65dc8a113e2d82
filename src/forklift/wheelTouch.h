// Sits on the on-screen steering wheel and remembers which touch holds it,
// so the wheel follows that finger and no other.
#pragma once
#include "platform/engine/Component.h"

class wheelTouch : public Behaviour {
    COMPONENT(wheelTouch)
public:
    // Press notification of the wheel's widget: on press the touch that is
    // going down now, on release nothing (-1).
    void OnPress(bool pressed);
    int GetTouchId() const { return _touchId; }

    int _touchId = -1;

private:
    static int CurrentTouchId();
};
