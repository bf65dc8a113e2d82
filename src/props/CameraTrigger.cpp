/*
 * Sets the camera's `modifierTargetPos` on entry and zeroes it on exit, testing the same three
 * tags both times so that whatever lowers the view can also restore it.
 */
#include "props/CameraTrigger.h"

#include "platform/physics/Collider.h"

REGISTER_COMPONENT(CameraTrigger);

void CameraTrigger::Reflect(TypeBuilder<CameraTrigger>& t) { t.field("_cd", &CameraTrigger::_cd); }

bool CameraTrigger::Counts(Collider& other) {
    return other.CompareTag("Widlak") || other.CompareTag("Forks") || other.CompareTag("Paleta");
}

void CameraTrigger::OnTriggerEnter(Collider& other) {
    if (_cd && Counts(other)) _cd->modifierTargetPos = {0, -2.2f, 0};
}

void CameraTrigger::OnTriggerExit(Collider& other) {
    if (_cd && Counts(other)) _cd->modifierTargetPos = {0, 0, 0};
}
