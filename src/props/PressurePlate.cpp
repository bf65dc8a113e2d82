/*
 * Compares the plate's height with its recorded state and switches only after they have disagreed
 * for the whole delay.
 */
#include "props/PressurePlate.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(PressurePlate);

void PressurePlate::Reflect(TypeBuilder<PressurePlate>& t) {
    t.field("_TriggerObject", &PressurePlate::_TriggerObject);
    t.field("_Mechanism", &PressurePlate::_Mechanism);
    t.field("_isActivated", &PressurePlate::_isActivated);
    t.field("_actionDelayBase", &PressurePlate::_actionDelayBase);
    t.field("_actionDelayCurrent", &PressurePlate::_actionDelayCurrent);
    t.op("Activate", &PressurePlate::Activate);
    t.op("Deactivate", &PressurePlate::Deactivate);
}

void PressurePlate::Update() {
    bool pressed = transform()->localPosition().y < kPressedBelow;
    if (pressed == _isActivated) return;
    // Agreement pauses the count without resetting it: after a press of 0.4 s, 0.6 s of a
    // one-second delay remain.
    _actionDelayCurrent -= Time::deltaTime();
    if (_actionDelayCurrent > 0) return;
    _actionDelayCurrent = _actionDelayBase;
    if (pressed) {
        Activate();
    } else {
        Deactivate();
    }
}

void PressurePlate::Activate() {
    _isActivated = true;
    if (_TriggerObject) _TriggerObject->SetActive(true);
    // Mechanism counts its holders, so each activation needs one matching Deactivate; Update keeps
    // the pairs by acting only on a change of state.
    if (_Mechanism) _Mechanism->Activate();
}

void PressurePlate::Deactivate() {
    _isActivated = false;
    if (_TriggerObject) _TriggerObject->SetActive(false);
    if (_Mechanism) _Mechanism->Deactivate();
}
