#include "forklift/wheelTouch.h"

#include "platform/input/Input.h"

REGISTER_COMPONENT(wheelTouch);

void wheelTouch::Reflect(TypeBuilder<wheelTouch>& t) {
    t.field("_touchId", &wheelTouch::_touchId);
    t.op("OnPress", &wheelTouch::OnPress);
    t.op("GetTouchId", &wheelTouch::GetTouchId);
}

// The touch that went down this frame (the newest one when several did); the
// mouse standing in for a finger reads -1 like a release.
int wheelTouch::CurrentTouchId() {
    int id = -1;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) id = touch.fromMouse ? -1 : touch.fingerId;
    }
    return id;
}

void wheelTouch::OnPress(bool pressed) { _touchId = pressed ? CurrentTouchId() : -1; }
