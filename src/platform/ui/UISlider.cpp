/*
 * Turns the place of a press or drag into a share of the widget's screen width and hands it to
 * SetValue; letting go changes nothing.
 */
#include "platform/ui/UISlider.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(UISlider);

void UISlider::Reflect(TypeBuilder<UISlider>& t) { t.base<UIProgressBar>(); }

void UISlider::OnPointerPress(bool pressed, const UIPointer& pointer) {
    if (pressed) SetFromScreen(pointer.position);
}

void UISlider::OnPointerDrag(const UIPointer& pointer) { SetFromScreen(pointer.position); }

void UISlider::SetFromScreen(Vector2 position) {
    const UIWidget* area = GetComponent<UIWidget>();
    if (!area) return;
    const Rect r = area->screenRect();
    if (r.width <= 0) return;
    // On a widget from x 100 to 300, a finger at 150 gives 0.25.
    SetValue((position.x - r.x) / r.width);
}
