/*
 * Entering the zone emits the popup event and, through a delayed Enable, the events that hand over
 * the matching controls. The zone then switches itself off.
 */
#include "level/tutorialElement.h"

#include "core/LevelEvents.h"
#include "platform/physics/BoxCollider.h"

REGISTER_COMPONENT(tutorialElement);

void tutorialElement::Reflect(TypeBuilder<tutorialElement>& t) {
    t.field("_tutorialID", &tutorialElement::_tutorialID);
    t.field("_ui", &tutorialElement::_ui);
    t.op("Enable", &tutorialElement::Enable);
}

void tutorialElement::Start() {
    _ui = LevelEvents::FindInterface();
}

void tutorialElement::OnTriggerEnter(Collider&) {
    // The end zone returns before the shutdown below, so it stays active.
    if (_tutorialID == kEndOfRoute) {
        if (_ui) LevelEvents::Get().levelEnded.Emit();
        return;
    }
    // Switching the box off at once keeps further entries from reopening the dialogue, and tells
    // tutorialLevel that this zone is done.
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (_ui) LevelEvents::Get().tutorialPopup.Emit(_tutorialID);
    Invoke("Enable", 1.0f);
}

void tutorialElement::Enable() {
    if (_ui) {
        LevelEvents& events = LevelEvents::Get();
        switch (_tutorialID) {
            case 4: events.controlsEnabled.Emit(0); break;
            case 6: events.controlsEnabled.Emit(1); break;
            case 8:
                events.controlsEnabled.Emit(3);
                events.cameraControlLock.Emit(false);
                break;
            case 10: events.controlsEnabled.Emit(2); break;
            // Ids without a case, such as 5, unlock nothing but still close their zone.
            default: break;
        }
    }
    gameObject()->SetActive(false);
}
