#include "level/tutorialLevel.h"

#include "level_ui/UIManager.h"

REGISTER_COMPONENT(tutorialLevel);

void tutorialLevel::Reflect(TypeBuilder<tutorialLevel>& t) { t.op("EnableFirstPopup", &tutorialLevel::EnableFirstPopup); }

void tutorialLevel::EnableFirstPopup() {
    GameObject* root = GameObject::Find("UI Root");
    UIManager* ui = root ? root->GetComponent<UIManager>() : nullptr;
    if (!ui) return;
    for (int group = 0; group <= 4; ++group) ui->DisableControls(group);
    ui->_cameraControlLocked = true;
    ui->ShowPopup(0);
}
