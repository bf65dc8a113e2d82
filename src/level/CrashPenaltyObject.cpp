/*
 * Restarts the tweens and the burst animation on Activate, then counts `deactivateTime` down in
 * Update until Deactivate hides the object. Activating it again while it runs restarts the effects
 * and the countdown.
 */
#include "level/CrashPenaltyObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

REGISTER_COMPONENT(CrashPenaltyObject);

void CrashPenaltyObject::Reflect(TypeBuilder<CrashPenaltyObject>& t) {
    t.field("_ta", &CrashPenaltyObject::_ta);
    t.field("_tp", &CrashPenaltyObject::_tp);
    t.field("_ps", &CrashPenaltyObject::_ps);
    t.field("baseDeactivateTime", &CrashPenaltyObject::baseDeactivateTime);
    t.field("deactivateTime", &CrashPenaltyObject::deactivateTime);
    t.field("_active", &CrashPenaltyObject::_active);
    t.op("Activate", &CrashPenaltyObject::Activate);
    t.op("Deactivate", &CrashPenaltyObject::Deactivate);
}

// Does not switch the object on itself, so it must already be active for Update to count down.
void CrashPenaltyObject::Activate() {
    deactivateTime = baseDeactivateTime;
    for (UITweener* tween : {static_cast<UITweener*>(_ta.get()), static_cast<UITweener*>(_tp.get())}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    if (_ps) _ps->Play(kBurstState);
    _active = true;
}

void CrashPenaltyObject::Deactivate() {
    _active = false;
    gameObject()->SetActive(false);
}

void CrashPenaltyObject::Update() {
    if (!_active) return;
    deactivateTime -= Time::deltaTime();
    if (deactivateTime <= 0) Deactivate();
}
