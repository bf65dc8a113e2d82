// Components that react to the pointer on their object's widget: buttons,
// sliders, event listeners. Derive from Behaviour first and this second.
#pragma once
#include "platform/math/Vector.h"

struct UIPointer {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 delta;     // pixels since the previous event of this finger
};

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    // Press and lift of the finger that captured this widget. `pressed`
    // false also comes when the toolkit lets go of every touch.
    virtual void OnPointerPress(bool pressed, const UIPointer& pointer) {}
    // Released over the widget it pressed.
    virtual void OnPointerClick(const UIPointer& pointer) {}
    virtual void OnPointerDrag(const UIPointer& pointer) {}
};
