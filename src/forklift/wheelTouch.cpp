/*
 * Keeps the finger id of the latest press and returns to -1 on a release.
 */
#include "forklift/wheelTouch.h"

REGISTER_COMPONENT(wheelTouch);

void wheelTouch::Reflect(TypeBuilder<wheelTouch>& t) {
    t.field("_touchId", &wheelTouch::_touchId);
    t.op("GetTouchId", &wheelTouch::GetTouchId);
}

void wheelTouch::OnPointerPress(bool pressed, const UIPointer& pointer) { _touchId = pressed ? pointer.fingerId : -1; }
