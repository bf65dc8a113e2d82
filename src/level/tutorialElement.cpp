#include "level/tutorialElement.h"

#include "level_ui/UIManager.h"
#include "platform/physics/BoxCollider.h"

REGISTER_COMPONENT(tutorialElement);

void tutorialElement::Reflect(TypeBuilder<tutorialElement>& t) {
    t.field("_tutorialID", &tutorialElement::_tutorialID);
    t.field("_ui", &tutorialElement::_ui);
    t.op("Enable", &tutorialElement::Enable);
}

void tutorialElement::Start() {
    if (GameObject* ui = GameObject::Find("UI Root")) _ui = ui->GetComponent<UIManager>();
}

void tutorialElement::OnTriggerEnter(Collider&) {
    if (_tutorialID == kEndOfRoute) {
        if (_ui) _ui->AdBeforeSummary();
        return;
    }
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (_ui) _ui->ShowPopup(_tutorialID);
    Invoke("Enable", 1.0f);
}

void tutorialElement::Enable() {
    if (_ui) {
        switch (_tutorialID) {
            case 4: _ui->EnableControls(0); break;
            case 6: _ui->EnableControls(1); break;
            case 8:
                _ui->EnableControls(3);
                _ui->_cameraControlLocked = false;
                break;
            case 10: _ui->EnableControls(2); break;
            default: break;
        }
    }
    gameObject()->SetActive(false);
}
