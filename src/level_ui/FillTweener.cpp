/*
 * Counts a timer down each frame and derives the sprite's fill from it, swapping between emptying
 * and filling whenever the timer runs out.
 */
#include "level_ui/FillTweener.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UISprite.h"

REGISTER_COMPONENT(FillTweener);

void FillTweener::Reflect(TypeBuilder<FillTweener>& t) {
    t.field("_tweenTime", &FillTweener::_tweenTime);
    t.field("_tweenTimeCurrent", &FillTweener::_tweenTimeCurrent);
    t.field("_fillTarget", &FillTweener::_fillTarget);
}

void FillTweener::Start() {
    _sprite = GetComponent<UISprite>();
    _tweenTimeCurrent = _tweenTime;
}

void FillTweener::Update() {
    _tweenTimeCurrent -= Time::deltaTime();
    if (_tweenTimeCurrent <= 0) {
        _fillTarget = _fillTarget == 0 ? 1.0f : 0.0f;
        _tweenTimeCurrent = _tweenTime;
    }
    // Half the remaining time is the fill: the two seconds of a run map onto 1..0.
    const float amount = _fillTarget == 0 ? _tweenTimeCurrent * 0.5f : 1 - _tweenTimeCurrent * 0.5f;
    // With 1.5 s left the fill is 0.75 while emptying and 0.25 while filling. Above two seconds
    // the clamp matters: 3 s left would give 1.5.
    if (_sprite) _sprite->fillAmount = Mathf::Clamp01(amount);
}
