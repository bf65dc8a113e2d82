/*
 * Ends a ball run once, as failed or as scored, from the physics callbacks. The first wall, pallet
 * or finish contact sets _stopped, which shuts out later ones. The events go out only if Start
 * found the interface.
 */
#include "rodeo/Basketball.h"

#include "core/LevelEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(Basketball);

void Basketball::Reflect(TypeBuilder<Basketball>& t) {
    t.field("_uiManager", &Basketball::_uiManager);
    t.field("_stopped", &Basketball::_stopped);
    t.field("_rb", &Basketball::_rb);
    // OnTriggerEnter passes this name to Invoke, so both strings must change together.
    t.op("Scored", &Basketball::Scored);
}

void Basketball::Start() {
    _uiManager = LevelEvents::FindInterface();
    _rb = GetComponent<Rigidbody>();
}

void Basketball::SetDrag(float drag, float angularDrag) {
    if (!_rb) return;
    _rb->SetDrag(drag);
    _rb->SetAngularDrag(angularDrag);
}

void Basketball::OnCollisionEnter(const Collision& collision) {
    if (_stopped || !collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    if (other.CompareTag("WallColliders") || other.CompareTag("Paleta")) {
        _stopped = true;
        SetDrag(0.5f, 0.05f);
        if (_uiManager) LevelEvents::Get().rodeoFailed.Emit(gameObject());
    }
    // This branch leaves _stopped alone, so a slowed ball can still score or fail.
    if (other.CompareTag("RodeoTrash")) SetDrag(1.0f, 0.05f);
}

void Basketball::OnTriggerEnter(Collider& other) {
    if (_stopped || !other.CompareTag("RodeoFinishTrigger")) return;
    if (_uiManager) LevelEvents::Get().palletDelivered.Emit();
    _stopped = true;
    SetDrag(1.0f, 0.05f);
    Invoke("Scored", kSecondsToSummary);
}

void Basketball::Scored() {
    if (_uiManager) LevelEvents::Get().levelEnded.Emit();
}
