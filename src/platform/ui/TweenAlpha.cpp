/*
 * Drives the alpha of the widget on the same object, or of its panel when it has no widget.
 * Reading and writing try the two in the same order, so a fade starts from the value it goes on to
 * change.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/TweenAlpha.h"

#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(TweenAlpha);

void TweenAlpha::Reflect(TypeBuilder<TweenAlpha>& t) {
    t.base<UITweener>();
    t.field("from", &TweenAlpha::from);
    t.field("to", &TweenAlpha::to);
}

float TweenAlpha::value() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha;
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha;
    // With neither component it reads as opaque.
    return 1;
}

void TweenAlpha::SetValue(float v) {
    if (UIWidget* w = GetComponent<UIWidget>()) {
        w->alpha = v;
    } else if (UIPanel* p = GetComponent<UIPanel>()) {
        p->alpha = v;
    }
}

TweenAlpha* TweenAlpha::Begin(GameObject& go, float duration, float target, Ease ease) {
    return BeginFromCurrent<TweenAlpha>(go, duration, target, ease);
}
