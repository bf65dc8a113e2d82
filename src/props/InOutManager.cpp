/*
 * Turns a forklift's entry into a named call on the camera, chosen by this trigger's flags.
 */
#include "props/InOutManager.h"

#include "level/NamedCall.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(InOutManager);

void InOutManager::Reflect(TypeBuilder<InOutManager>& t) {
    t.field("_MainCamera", &InOutManager::_MainCamera);
    t.field("_InTrigger", &InOutManager::_InTrigger);
    t.field("_OutTrigger", &InOutManager::_OutTrigger);
}

void InOutManager::OnTriggerEnter(Collider& other) {
    if (!_MainCamera || !other.CompareTag("Widlak")) return;
    // The inside flag wins if both are set; with neither set, entering does nothing.
    if (_InTrigger) {
        NamedCall::Call(*_MainCamera, "PlayerIsInside", {});
    } else if (_OutTrigger) {
        NamedCall::Call(*_MainCamera, "PlayerIsOutside", {});
    }
}
