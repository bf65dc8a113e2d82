/*
 * Switches between monitor screens as colliders tagged "Paleta" enter and leave, and records
 * contact in `_isTouching`.
 */
#include "props/SecurityCheckBase.h"

#include "platform/physics/Collider.h"

REGISTER_COMPONENT(SecurityCheckBase);

void SecurityCheckBase::Reflect(TypeBuilder<SecurityCheckBase>& t) {
    t.field("_monitorIdle", &SecurityCheckBase::_monitorIdle);
    t.field("_monitorProcessing", &SecurityCheckBase::_monitorProcessing);
    t.field("_monitorError", &SecurityCheckBase::_monitorError);
    t.field("_isTouching", &SecurityCheckBase::_isTouching);
}

void SecurityCheckBase::Show(GameObject* screen) {
    for (GameObject* s : {_monitorIdle.get(), _monitorProcessing.get(), _monitorError.get()}) {
        // At most one of the screens stays on; a null `screen` turns off all that are assigned. No
        // handler here passes the error screen, so this class only ever switches it off.
        if (s) s->SetActive(s == screen);
    }
}

void SecurityCheckBase::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Paleta")) Show(_monitorProcessing);
}

void SecurityCheckBase::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Paleta")) _isTouching = true;
}

void SecurityCheckBase::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Paleta")) return;
    _isTouching = false;
    Show(_monitorIdle);
}
