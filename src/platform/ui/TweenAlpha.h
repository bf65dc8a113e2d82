// Tweens the alpha of the widget (or else the panel) on the same object.
#pragma once
#include "platform/ui/UITweener.h"

class TweenAlpha : public UITweener {
    COMPONENT(TweenAlpha)
public:
    float from = 1;
    float to = 1;

    // Fades from the current alpha to `target`.
    static TweenAlpha* Begin(GameObject& go, float duration, float target, Ease ease = Ease::Linear);

    float value() const;
    void SetValue(float v);

protected:
    void OnUpdate(float t) override { SetValue(Blend(from, to, t)); }
};
