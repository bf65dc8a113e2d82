/*
 * Sets the animator's Delivered flag and emits levelEnded on the first contact with a collider
 * tagged FinishCollider. `_fired` blocks repeats, and the event is left out when no interface was
 * found at start.
 */
#include "level/FinishLine.h"

#include "core/LevelEvents.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(FinishLine);

void FinishLine::Reflect(TypeBuilder<FinishLine>& t) {
    t.field("_uiManager", &FinishLine::_uiManager);
    t.field("_animator", &FinishLine::_animator);
    t.field("_fired", &FinishLine::_fired);
}

void FinishLine::Start() {
    _uiManager = LevelEvents::FindInterface();
    _animator = GetComponent<Animator>();
}

void FinishLine::OnTriggerEnter(Collider& other) {
    if (_fired || !other.CompareTag("FinishCollider")) return;
    if (_animator) _animator->SetBool("Delivered", true);
    _fired = true;
    if (_uiManager) LevelEvents::Get().levelEnded.Emit();
}
