/*
 * Emits rodeoFailed with its own object on the first contact with a collider tagged
 * FinishCollider; `_fired` blocks repeats, and without an interface found at start nothing is
 * emitted.
 */
#include "level/DiscqualifyScript.h"

#include "core/LevelEvents.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(DiscqualifyScript);

void DiscqualifyScript::Reflect(TypeBuilder<DiscqualifyScript>& t) {
    t.field("_uiManager", &DiscqualifyScript::_uiManager);
    t.field("_fired", &DiscqualifyScript::_fired);
}

void DiscqualifyScript::Start() {
    _uiManager = LevelEvents::FindInterface();
}

void DiscqualifyScript::OnTriggerEnter(Collider& other) {
    if (_fired || !other.CompareTag("FinishCollider")) return;
    _fired = true;
    if (_uiManager) LevelEvents::Get().rodeoFailed.Emit(gameObject());
}
