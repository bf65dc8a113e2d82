/*
 * Moves an object through its transform's local position, so both ends are relative to the parent
 * and a parent that moves meanwhile carries the tween along.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/engine/Transform.h"

REGISTER_COMPONENT(TweenPosition);

void TweenPosition::Reflect(TypeBuilder<TweenPosition>& t) {
    t.base<UITweener>();
    t.field("from", &TweenPosition::from);
    t.field("to", &TweenPosition::to);
}

Vector3 TweenPosition::value() const { return transform()->localPosition(); }
void TweenPosition::SetValue(Vector3 v) { transform()->SetLocalPosition(v); }

TweenPosition* TweenPosition::Begin(GameObject& go, float duration, Vector3 target, Ease ease) {
    return BeginFromCurrent<TweenPosition>(go, duration, target, ease);
}
