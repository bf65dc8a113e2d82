#include "rodeo/Basketball.h"

#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(Basketball);

void Basketball::Reflect(TypeBuilder<Basketball>& t) {
    t.field("_uiManager", &Basketball::_uiManager);
    t.field("_stopped", &Basketball::_stopped);
    t.field("_rb", &Basketball::_rb);
    t.op("Scored", &Basketball::Scored);
}

void Basketball::Start() {
    if (GameObject* ui = GameObject::Find("UI Root")) _uiManager = ui->GetComponent<UIManager>();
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
        if (_uiManager) _uiManager->FailRodeoMode(gameObject());
    }
    if (other.CompareTag("RodeoTrash")) SetDrag(1.0f, 0.05f);
}

void Basketball::OnTriggerEnter(Collider& other) {
    if (_stopped || !other.CompareTag("RodeoFinishTrigger")) return;
    if (_uiManager) _uiManager->RegisterPalletDelivery();
    _stopped = true;
    SetDrag(1.0f, 0.05f);
    Invoke("Scored", kSecondsToSummary);
}

void Basketball::Scored() {
    if (_uiManager) _uiManager->AdBeforeSummary();
}
