#include "level/DiscqualifyScript.h"

#include "level_ui/UIManager.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(DiscqualifyScript);

void DiscqualifyScript::Reflect(TypeBuilder<DiscqualifyScript>& t) {
    t.field("_uiManager", &DiscqualifyScript::_uiManager);
    t.field("_fired", &DiscqualifyScript::_fired);
}

void DiscqualifyScript::Start() {
    if (GameObject* ui = GameObject::Find("UI Root")) _uiManager = ui->GetComponent<UIManager>();
}

void DiscqualifyScript::OnTriggerEnter(Collider& other) {
    if (_fired || !other.CompareTag("FinishCollider")) return;
    _fired = true;
    if (_uiManager) _uiManager->FailRodeoMode(gameObject());
}
