/*
 * Drives a factor between 0 and 1 and hands its eased value to the subclass through OnUpdate.
 * Enabling registers the tween with UISystem and disabling removes it; in between, Advance moves
 * the factor by the frame's time. A one-shot run ends in Finish, which Restart also calls directly
 * for a run of no length.
 */
#include "platform/ui/UITweener.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UISystem.h"

REGISTER_COMPONENT(UITweener);

void UITweener::Reflect(TypeBuilder<UITweener>& t) {
    t.field("method", &UITweener::method);
    t.field("style", &UITweener::style);
    t.field("duration", &UITweener::duration);
    t.field("delay", &UITweener::delay);
    t.field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    t.field("onFinished", &UITweener::onFinished);
    t.readonly("tweenFactor", &UITweener::tweenFactor);
    t.op("PlayForward", &UITweener::PlayForward);
    t.op("PlayReverse", &UITweener::PlayReverse);
    t.op("ResetToBeginning", &UITweener::ResetToBeginning);
}

float UITweener::Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float halfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::In: return 1 - std::sin(halfPi * (1 - t));
        case Ease::Out: return std::sin(halfPi * t);
        // Slow at both ends: t = 0.25 gives about 0.09, and 0.5 stays 0.5.
        case Ease::InOut: return t - std::sin(2 * Mathf::PI * t) / (2 * Mathf::PI);
        case Ease::Linear: break;
    }
    return t;
}

void UITweener::OnEnable() {
    delayLeft_ = delay;
    if (auto* ui = Engine::Get().GetSystem<UISystem>()) ui->AddTween(*this);
}

void UITweener::OnDisable() {
    if (auto* ui = Engine::Get().GetSystem<UISystem>()) ui->RemoveTween(*this);
}

// Keeps factor_, so a change of direction in mid-run goes on from the current point.
void UITweener::PlayForward() {
    direction_ = 1;
    SetEnabled(true);
}

void UITweener::PlayReverse() {
    direction_ = -1;
    SetEnabled(true);
}

// Depends on direction_, so choose the direction first.
void UITweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0 : 1;
    delayLeft_ = delay;
    Sample(static_cast<float>(factor_));
}

void UITweener::Restart(float seconds, Ease ease) {
    duration = seconds;
    method = ease;
    style = Style::Once;
    factor_ = 0;
    direction_ = 1;
    delayLeft_ = delay;
    SetEnabled(true);
    // Listeners then run before Restart returns, so the subclass must have set its end values by
    // now.
    if (seconds <= 0) Finish();
}

void UITweener::Sample(float factor) { OnUpdate(Evaluate(method, factor)); }

void UITweener::Advance(float scaledDelta, float unscaledDelta) {
    float dt = ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay goes into the run: 0.1 s of delay and a 0.25 s frame leave
        // 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    factor_ += duration > 0 ? direction_ * dt / duration : direction_;
    // Frame times add up with rounding; a hair short of the end is the end.
    constexpr double tolerance = 1e-5;
    if (style == Style::Once) {
        const bool done = direction_ > 0 ? factor_ >= 1 - tolerance : factor_ <= tolerance;
        if (done) {
            Finish();
            return;
        }
    } else if (style == Style::Loop) {
        // Keeps the overshoot: 1.2 becomes 0.2, and in reverse -0.2 becomes 0.8.
        factor_ -= std::floor(factor_);
    } else if (factor_ > 1 || factor_ < 0) {
        // Reflects the overshoot off the end: 1.2 becomes 0.8, now moving back.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
    }
    Sample(static_cast<float>(factor_));
}

void UITweener::Finish() {
    factor_ = direction_ > 0 ? 1 : 0;
    Sample(static_cast<float>(factor_));
    // Disabled before the listeners are told, so one that starts the tween again is not undone
    // here.
    SetEnabled(false);
    if (onFinishedCallback) onFinishedCallback();
    UIEventDelegate::ExecuteAll(onFinished);
}
