#include "level/FinishLine.h"

#include "level_ui/UIManager.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(FinishLine);

void FinishLine::Reflect(TypeBuilder<FinishLine>& t) {
    t.field("_uiManager", &FinishLine::_uiManager);
    t.field("_animator", &FinishLine::_animator);
    t.field("_fired", &FinishLine::_fired);
}

void FinishLine::Start() {
    if (GameObject* ui = GameObject::Find("UI Root")) _uiManager = ui->GetComponent<UIManager>();
    _animator = GetComponent<Animator>();
}

void FinishLine::OnTriggerEnter(Collider& other) {
    if (_fired || !other.CompareTag("FinishCollider")) return;
    if (_animator) _animator->SetBool("Delivered", true);
    _fired = true;
    if (_uiManager) _uiManager->AdBeforeSummary();
}
