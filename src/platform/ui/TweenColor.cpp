/*
 * Drives the colour of the widget on the same object, alpha included, since the whole colour is
 * read and written.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/TweenColor.h"

#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(TweenColor);

void TweenColor::Reflect(TypeBuilder<TweenColor>& t) {
    t.base<UITweener>();
    t.field("from", &TweenColor::from);
    t.field("to", &TweenColor::to);
}

Color TweenColor::value() const {
    const UIWidget* w = GetComponent<UIWidget>();
    // Without a widget the tween reads white and SetValue changes nothing.
    return w ? w->color : Color::white();
}

void TweenColor::SetValue(Color v) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->color = v;
}

TweenColor* TweenColor::Begin(GameObject& go, float duration, Color target, Ease ease) {
    return BeginFromCurrent<TweenColor>(go, duration, target, ease);
}
