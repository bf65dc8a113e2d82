/*
 * Turns finger movement into a wheel angle and offers it as a steering input. The pointer handlers
 * mostly record where the finger is; Update then does one of three things each frame: it keeps a
 * wheel held by keys where it is, follows a dragging finger, or springs back to the centre. A
 * hold-over timer, reloaded during a drag and counted down while springing, decides how long
 * isPressed stays true after release.
 */
#include "level_ui/SteeringWheel.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(SteeringWheel);

void SteeringWheel::Reflect(TypeBuilder<SteeringWheel>& t) {
    t.field("maxAngle", &SteeringWheel::maxAngle);
    t.field("wheelFreeSpeed", &SteeringWheel::wheelFreeSpeed);
    t.field("centerDeadZoneRadius", &SteeringWheel::centerDeadZoneRadius);
    t.field("defaultAlpha", &SteeringWheel::defaultAlpha);
    t.field("activeAlpha", &SteeringWheel::activeAlpha);
    t.field("Interactable", &SteeringWheel::Interactable);
    t.field("wheelAngle", &SteeringWheel::wheelAngle);
    t.field("wheelTempAngle", &SteeringWheel::wheelTempAngle);
    t.field("wheelNewAngle", &SteeringWheel::wheelNewAngle);
    t.field("isHold", &SteeringWheel::isHold);
    t.field("_isDragging", &SteeringWheel::_isDragging);
    t.field("wheelCenter", &SteeringWheel::wheelCenter);
    t.field("touchPos", &SteeringWheel::touchPos);
    t.field("_isTouching", &SteeringWheel::_isTouching);
    t.field("_touchDelay", &SteeringWheel::_touchDelay);
    t.field("_touchDelayCurrent", &SteeringWheel::_touchDelayCurrent);
    t.field("wheelGraphic", &SteeringWheel::wheelGraphic);
    t.op("GetInput", &SteeringWheel::GetInput);
    t.op("GetAngle", &SteeringWheel::GetAngle);
    t.op("isPressed", &SteeringWheel::isPressed);
    t.op("HoldAt", &SteeringWheel::HoldAt);
    t.op("LetGoOfHold", &SteeringWheel::LetGoOfHold);
}

float SteeringWheel::AngleFromUp(Vector2 centre, Vector2 point) {
    const Vector2 d = point - centre;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector2 SteeringWheel::CentreOnScreen() const {
    const UIWidget* w = GetComponent<UIWidget>();
    // Without a widget the last known centre stays in use.
    return w ? w->screenRect().center() : wheelCenter;
}

void SteeringWheel::Start() {
    wheelCenter = CentreOnScreen();
    GameObject* graphic = wheelGraphic ? wheelGraphic.get() : gameObject();
    // The colour is stored before the first Redraw, which replaces the alpha on the widget.
    if (UIWidget* w = graphic->GetComponent<UIWidget>()) baseColor_ = w->color;
    Redraw(defaultAlpha);
}

void SteeringWheel::OnPointerPress(bool pressed, const UIPointer& pointer) {
    if (pressed) {
        _isTouching = true;
        isHold = true;
        touchPos = pointer.position;
        wheelCenter = CentreOnScreen();
        // The angle at the touch point is the starting reference, so pressing the rim anywhere
        // does not make the wheel jump; only later movement turns it.
        wheelTempAngle = AngleFromUp(wheelCenter, touchPos);
        return;
    }
    // The finger lifted: the drag is over, and a wheel only tapped must let
    // the camera have its gestures back after the hold-over too.
    isHold = false;
    _isDragging = false;
    // After a drag the timer is already loaded by TurnWithFinger; this starts it for a press that
    // never turned the wheel.
    if (_touchDelayCurrent <= 0) _touchDelayCurrent = _touchDelay;
}

void SteeringWheel::OnPointerDrag(const UIPointer& pointer) {
    _isTouching = true;
    _isDragging = true;
    touchPos = pointer.position;
}

void SteeringWheel::Update() {
    if (heldByKeys_) {
        Redraw(activeAlpha);
        return;
    }
    // A finger that rests after dragging still counts as dragging and holds the wheel. A press
    // without any drag does not, and the wheel springs back under it.
    if (isHold && _isDragging && Interactable) {
        TurnWithFinger();
        return;
    }
    Spring();
}

void SteeringWheel::TurnWithFinger() {
    wheelNewAngle = AngleFromUp(wheelCenter, touchPos);
    wheelCenter = CentreOnScreen();
    const Vector2 d = touchPos - wheelCenter;
    // Close to the centre a tiny movement swings the direction widely, so it is ignored. The
    // reference angle is kept too, and turning resumes from the last accepted one.
    if (std::sqrt(d.x * d.x + d.y * d.y) > centerDeadZoneRadius) {
        const float change = wheelNewAngle - wheelTempAngle;
        // AngleFromUp has no sign, so the side decides: going from 30 to 50 degrees is +20 right
        // of the centre and -20 left of it.
        wheelAngle += touchPos.x > wheelCenter.x ? change : -change;
        // Movement past the stop is dropped, not saved up: at 500, turning back by 10 gives 490
        // straight away.
        wheelAngle = Mathf::Clamp(wheelAngle, -maxAngle, maxAngle);
        wheelTempAngle = wheelNewAngle;
    }
    _touchDelayCurrent = _touchDelay;
    Redraw(activeAlpha);
}

void SteeringWheel::Spring() {
    if (_touchDelayCurrent > 0) {
        _touchDelayCurrent -= Time::deltaTime();
        if (_touchDelayCurrent <= 0) {
            _touchDelayCurrent = 0;
            // Only here does isPressed turn false, once the hold-over has run out.
            _isTouching = false;
        }
    }
    if (std::fabs(wheelAngle) < 1e-4f) {
        wheelAngle = 0;
        Redraw(defaultAlpha);
        return;
    }
    // The last step would overshoot and make the wheel swing about zero, so 25 goes to 15, 5 and
    // then 0.
    if (std::fabs(wheelAngle) < wheelFreeSpeed) {
        wheelAngle = 0;  // the frame it settles the graphic keeps its last pose
        return;
    }
    wheelAngle -= wheelAngle > 0 ? wheelFreeSpeed : -wheelFreeSpeed;
    Redraw(defaultAlpha);
}

void SteeringWheel::Redraw(float alpha) {
    GameObject* graphic = wheelGraphic ? wheelGraphic.get() : gameObject();
    if (UIWidget* w = graphic->GetComponent<UIWidget>()) {
        // Starts from the stored colour, so only the alpha ever differs from the scene's.
        Color c = baseColor_;
        c.a = alpha;
        w->color = c;
    }
    // Negated because a positive wheel angle is a clockwise turn.
    graphic->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -wheelAngle));
}

float SteeringWheel::GetInput() const {
    if (maxAngle == 0) return 0;
    // Rounds to hundredths: 123 of 500 degrees is 0.246 and reads as 0.25.
    return std::nearbyint(wheelAngle / maxAngle * 100.0f) / 100.0f;
}

int SteeringWheel::GetAngle() const { return static_cast<int>(std::floor(wheelAngle)); }

void SteeringWheel::HoldAt(float input) {
    heldByKeys_ = true;
    _isTouching = true;
    // Update neither follows a finger nor springs back while the keys hold, so 0.5 stays at 250 of
    // 500 degrees.
    wheelAngle = Mathf::Clamp(input, -1.0f, 1.0f) * maxAngle;
}

void SteeringWheel::LetGoOfHold() {
    // Safe to repeat: without this test, calls while nothing is held would keep restarting the
    // hold-over.
    if (!heldByKeys_) return;
    heldByKeys_ = false;
    _touchDelayCurrent = _touchDelay;
}
