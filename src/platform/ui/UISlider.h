// A progress bar the player sets: pressing or dragging on its object's
// widget puts the value at the finger's place along the widget.
#pragma once
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIProgressBar.h"

class UISlider : public UIProgressBar, public UIEventHandler {
    COMPONENT(UISlider)
public:
    void OnPointerPress(bool pressed, const UIPointer& pointer) override;
    void OnPointerDrag(const UIPointer& pointer) override;

private:
    void SetFromScreen(Vector2 position);
};
