/*
 * Keeps two looks of a gate, active and collected, and reports the pass to the level manager. The
 * trigger only reports; changing the look is left to CollectCheckpoint, which shows the collected
 * look for half a second before both disappear.
 */
#include "level/checkpoint.h"

#include "level/LevelManager.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(checkpoint);

void checkpoint::Reflect(TypeBuilder<checkpoint>& t) {
    t.field("_ActiveState", &checkpoint::_ActiveState);
    t.field("_CollectedState", &checkpoint::_CollectedState);
    t.field("_fired", &checkpoint::_fired);
    t.field("_lm", &checkpoint::_lm);
    t.op("ActivateThisCheckpoint", &checkpoint::ActivateThisCheckpoint);
    t.op("CollectCheckpoint", &checkpoint::CollectCheckpoint);
    t.op("HideCheckpointTotally", &checkpoint::HideCheckpointTotally);
}

void checkpoint::Start() {
    if (GameObject* lm = GameObject::Find("LevelManager")) _lm = lm->GetComponent<LevelManager>();
}

void checkpoint::OnTriggerEnter(Collider& other) {
    // The active look doubles as the state: a gate whose _ActiveState is missing or switched off
    // ignores the forklift. Nothing in this class clears _fired, so activating the gate again does
    // not make it count twice.
    if (!other.CompareTag("FinishCollider") || _fired || !_ActiveState || !_ActiveState->activeSelf()) return;
    if (_lm) _lm->CollectCheckpoint(gameObject());
    _fired = true;
}

void checkpoint::ActivateThisCheckpoint() {
    if (_ActiveState) _ActiveState->SetActive(true);
    if (_CollectedState) _CollectedState->SetActive(false);
}

void checkpoint::CollectCheckpoint() {
    // A repeated call finds the active look already off and stops here, so it schedules no second
    // hiding.
    if (!_ActiveState || !_ActiveState->activeSelf()) return;
    _ActiveState->SetActive(false);
    if (_CollectedState) _CollectedState->SetActive(true);
    Invoke("HideCheckpointTotally", 0.5f);
}

void checkpoint::HideCheckpointTotally() {
    if (_ActiveState) _ActiveState->SetActive(false);
    if (_CollectedState) _CollectedState->SetActive(false);
}
