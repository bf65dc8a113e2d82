// How far an on-screen pedal is pushed: the higher the finger sits on the
// pedal, the further it is down, from a crawl at its foot to full speed
// over its upper half. Feeds the interface's pedal slider value.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEventHandler.h"

class UIManager;

class PedalTravel : public Behaviour, public UIEventHandler {
    COMPONENT(PedalTravel)
public:
    Ref<UIManager> _uiManager;
    bool reverse = false;
    // Travel at the pedal's foot; the top is 1.
    float footTravel = 0.35f;

    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
    void OnPointerDrag(const UIPointer& pointer) override;
    // The travel for a finger at a screen height over a pedal spanning [bottom, top].
    float TravelAt(float y, float bottom, float top) const;

private:
    void Set(Vector2 position);
};
