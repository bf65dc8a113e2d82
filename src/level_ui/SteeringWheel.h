// The on-screen steering wheel: a finger dragged round its centre turns it,
// up to `maxAngle` either way, and a released wheel springs back to the
// centre. The forklift reads GetInput (-1..1); isPressed stays true for a
// second after the finger lets go, so the camera keeps ignoring gestures
// that were meant for the wheel.
//
// Keys and a game controller turn the same wheel through HoldAt.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/UIEventHandler.h"

class UIWidget;

class SteeringWheel : public Behaviour, public UIEventHandler {
    COMPONENT(SteeringWheel)
public:
    float maxAngle = 500;
    float wheelFreeSpeed = 10;  // degrees per frame back to the centre
    float centerDeadZoneRadius = 5;
    float defaultAlpha = 0.5f, activeAlpha = 1;
    bool Interactable = true;
    float wheelAngle = 0;
    float wheelTempAngle = 0, wheelNewAngle = 0;
    bool isHold = false, _isDragging = false;
    Vector2 wheelCenter, touchPos;
    bool _isTouching = false;
    float _touchDelay = 1, _touchDelayCurrent = 0;
    // The graphic that turns (this object when empty).
    Ref<GameObject> wheelGraphic;

    void Start() override;
    void Update() override;
    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
    void OnPointerDrag(const UIPointer& pointer) override;

    float GetInput() const;
    int GetAngle() const;
    bool isPressed() const { return _isTouching; }

    // Puts the wheel at an input (-1..1) held by keys or a stick; it stays
    // there until LetGoOfHold.
    void HoldAt(float input);
    void LetGoOfHold();
    bool heldByKeys() const { return heldByKeys_; }

    // Angle in degrees between screen-up and the direction to `point`, 0..180.
    static float AngleFromUp(Vector2 centre, Vector2 point);

private:
    void TurnWithFinger();
    void Spring();
    void Redraw(float alpha);
    Vector2 CentreOnScreen() const;
    Color baseColor_ = Color::white();
    bool heldByKeys_ = false;
};
