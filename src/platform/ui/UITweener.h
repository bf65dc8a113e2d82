// The base of the interface's tweens: a value moved from `from` to `to`
// over `duration` seconds after `delay`, shaped by an easing curve. A tween
// plays while it is enabled and disables itself when a one-shot run ends,
// exactly on its end value, then tells its listeners.
//
// Time: by default a tween runs on unscaled time, so interface motion goes
// on while the game is paused by a time scale of 0 (the pause panel slides
// in then). With `ignoreTimeScale` false it follows the game's time scale.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEventDelegate.h"

enum class Ease { Linear = 0, In = 1, Out = 2, InOut = 3 };

class UITweener : public Behaviour {
    COMPONENT(UITweener)
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    Ease method = Ease::Linear;
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    std::vector<UIEventDelegate> onFinished;
    std::function<void()> onFinishedCallback;

    static float Evaluate(Ease ease, float t);

    void PlayForward();
    void PlayReverse();
    // Back to the start value (the end value when playing in reverse); the
    // delay counts again.
    void ResetToBeginning();
    float tweenFactor() const { return static_cast<float>(factor_); }
    bool playingForward() const { return direction_ > 0; }

    // Moves the tween on by one frame (called by the interface system).
    void Advance(float scaledDelta, float unscaledDelta);
    // Puts the value at a point of the run (0 start, 1 end).
    void Sample(float factor);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // `t` is the eased factor; 0 and 1 are the exact ends.
    virtual void OnUpdate(float t) {}
    // Prepares a tween for a one-call run from the current value.
    void Restart(float seconds, Ease ease);

    // The one-call form shared by the tweens: from the current value to
    // `target`, added to the object when it has no such tween yet.
    template <typename T, typename V>
    static T* BeginFromCurrent(GameObject& go, float seconds, V target, Ease ease) {
        T* t = go.GetComponent<T>();
        if (!t) t = go.AddComponent<T>();
        t->from = t->value();
        t->to = target;
        t->Restart(seconds, ease);
        return t;
    }

    template <typename V>
    static V Blend(const V& from, const V& to, float t) {
        if (t <= 0) return from;
        if (t >= 1) return to;
        return from + (to - from) * t;
    }
    static Color Blend(const Color& from, const Color& to, float t) {
        if (t <= 0) return from;
        if (t >= 1) return to;
        return Color::Lerp(from, to, t);
    }

private:
    void Finish();

    double factor_ = 0;
    float direction_ = 1;
    float delayLeft_ = 0;
};
