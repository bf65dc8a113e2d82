/*
 * Resizes an object through its transform's local scale, so the scale of its parents still
 * multiplies whatever the tween writes.
 */
#include "platform/ui/TweenScale.h"

#include "platform/engine/Transform.h"

REGISTER_COMPONENT(TweenScale);

void TweenScale::Reflect(TypeBuilder<TweenScale>& t) {
    t.base<UITweener>();
    t.field("from", &TweenScale::from);
    t.field("to", &TweenScale::to);
}

Vector3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::SetValue(Vector3 v) { transform()->SetLocalScale(v); }

TweenScale* TweenScale::Begin(GameObject& go, float duration, Vector3 target, Ease ease) {
    return BeginFromCurrent<TweenScale>(go, duration, target, ease);
}
