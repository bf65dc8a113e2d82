// Tweens an object's local scale.
#pragma once
#include "platform/ui/UITweener.h"

class TweenScale : public UITweener {
    COMPONENT(TweenScale)
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    // Scales the object from its current scale to `target`.
    static TweenScale* Begin(GameObject& go, float duration, Vector3 target, Ease ease = Ease::Linear);

    Vector3 value() const;
    void SetValue(Vector3 v);

protected:
    void OnUpdate(float t) override { SetValue(Blend(from, to, t)); }
};
