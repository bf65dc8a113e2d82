/*
 * Forwards a widget's pointer events to callbacks that may each be left empty. Get finds or adds
 * the listener, so repeated calls on one object normally share one set of callbacks, and assigning
 * a callback replaces the previous one.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(UIEventListener);

void UIEventListener::Reflect(TypeBuilder<UIEventListener>&) {}

UIEventListener& UIEventListener::Get(GameObject& go) {
    UIEventListener* l = go.GetComponent<UIEventListener>();
    return l ? *l : *go.AddComponent<UIEventListener>();
}

void UIEventListener::OnPointerPress(bool pressed, const UIPointer& pointer) {
    // Runs before the narrower callback and is not told `pressed`.
    if (onPointer) onPointer(gameObject(), pointer);
    if (onPress) onPress(gameObject(), pressed);
}

void UIEventListener::OnPointerClick(const UIPointer&) {
    if (onClick) onClick(gameObject());
}

void UIEventListener::OnPointerDrag(const UIPointer& pointer) {
    if (onPointer) onPointer(gameObject(), pointer);
    if (onDrag) onDrag(gameObject(), pointer.delta);
}
