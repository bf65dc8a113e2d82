// Tweens the colour of the widget on the same object.
#pragma once
#include "platform/ui/UITweener.h"

class TweenColor : public UITweener {
    COMPONENT(TweenColor)
public:
    Color from = Color::white();
    Color to = Color::white();

    // Tweens the widget's colour from its current one to `target`.
    static TweenColor* Begin(GameObject& go, float duration, Color target, Ease ease = Ease::Linear);

    Color value() const;
    void SetValue(Color v);

protected:
    void OnUpdate(float t) override { SetValue(Blend(from, to, t)); }
};
