/*
 * Shows one speech bubble by index and fills in its localized text. Say hides the others,
 * activates the chosen one, sets its text, shows the element of the same index and starts the
 * fade. Enabling and disabling the component switches the stage object with it.
 */
#include "rodeo/ManagerTalking.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Loc.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(ManagerTalking);

namespace {
constexpr float kFadeInSeconds = 0.2f;
// In the menu the fourth panel points at the loot pallet and takes the
// place of the earlier pointers.
constexpr int kMenuPanelThatClearsPointers = 3;

// Gives null both for an index outside the list and for an empty entry, so callers need one check.
// The sign is tested before the cast to size_t, which would turn -1 into a huge number.
GameObject* At(const std::vector<Ref<GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}
}  // namespace

void ManagerTalking::Reflect(TypeBuilder<ManagerTalking>& t) {
    t.field("_dialogues", &ManagerTalking::_dialogues);
    t.field("_additionalElementsToShow", &ManagerTalking::_additionalElementsToShow);
    t.field("_animator", &ManagerTalking::_animator);
    t.field("_stage", &ManagerTalking::_stage);
    t.op("Say", &ManagerTalking::Say);
}

void ManagerTalking::OnEnable() {
    if (_stage) _stage->SetActive(true);
}

void ManagerTalking::OnDisable() {
    if (_stage) _stage->SetActive(false);
}

void ManagerTalking::Say(int _dialogueID) {
    // Hiding comes before the lookup, so an unknown id leaves no bubble showing.
    for (const Ref<GameObject>& bubble : _dialogues) {
        if (bubble) bubble->SetActive(false);
    }
    GameObject* bubble = At(_dialogues, _dialogueID);
    if (!bubble) {
        Debug::LogWarning("ManagerTalking has no dialogue " + std::to_string(_dialogueID));
        return;
    }
    bubble->SetActive(true);
    ShowBubbleText(*bubble);
    ShowAdditionalElement(_dialogueID);
    // The bubble fades in from clear each time it is said.
    if (UIWidget* widget = bubble->GetComponent<UIWidget>()) widget->alpha = 0;
    // Begin is given only the end value 1, hence the reset to 0 just above.
    TweenAlpha::Begin(*bubble, kFadeInSeconds, 1);
}

void ManagerTalking::ShowBubbleText(GameObject& bubble) {
    UILocalize* key = bubble.GetComponentInChildren<UILocalize>(true);
    if (!key) return;
    if (UILabel* label = key->GetComponent<UILabel>()) label->text = Loc::Get(key->key);
}

void ManagerTalking::ShowAdditionalElement(int id) {
    GameObject* element = At(_additionalElementsToShow, id);
    if (!element) return;
    element->SetActive(true);
    Scene* active = SceneManager::GetActiveScene();
    // Elements are otherwise left on when the next bubble comes; outside the main menu nothing
    // here hides them.
    if (id != kMenuPanelThatClearsPointers || !active || active->name() != "mainMenu") return;
    for (int earlier : {2, 1, 0}) {
        if (GameObject* pointer = At(_additionalElementsToShow, earlier)) pointer->SetActive(false);
    }
}
