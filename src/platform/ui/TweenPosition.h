// Moves an object's local position (virtual pixels on the interface).
#pragma once
#include "platform/ui/UITweener.h"

class TweenPosition : public UITweener {
    COMPONENT(TweenPosition)
public:
    Vector3 from;
    Vector3 to;

    // Moves the object from where it is to `target` (local) in `duration` seconds.
    static TweenPosition* Begin(GameObject& go, float duration, Vector3 target, Ease ease = Ease::Linear);

    Vector3 value() const;
    void SetValue(Vector3 v);

protected:
    void OnUpdate(float t) override { SetValue(Blend(from, to, t)); }
};
