/*
 * Converts the finger's height on the pedal into a travel of 0 to 1 and passes it to the interface
 * on press and on each drag. Lifting the finger sends nothing from here.
 */
#include "level_ui/PedalTravel.h"

#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(PedalTravel);

void PedalTravel::Reflect(TypeBuilder<PedalTravel>& t) {
    t.field("_uiManager", &PedalTravel::_uiManager);
    t.field("reverse", &PedalTravel::reverse);
    t.field("footTravel", &PedalTravel::footTravel);
}

float PedalTravel::TravelAt(float y, float bottom, float top) const {
    // A pedal without height would divide by zero; it counts as fully pressed.
    if (top <= bottom) return 1;
    // With a foot travel of 0.35, a finger halfway up gives 0.85, and 1 is reached at 65% of the
    // height.
    return Mathf::Clamp01(footTravel + (y - bottom) / (top - bottom));
}

void PedalTravel::Set(Vector2 position) {
    const UIWidget* w = GetComponent<UIWidget>();
    if (!_uiManager || !w) return;
    const Rect r = w->screenRect();
    const float travel = TravelAt(position.y, r.y, r.yMax());
    if (reverse) {
        _uiManager->SetReverseButtonSpeed(travel);
    } else {
        _uiManager->SetForwardButtonSpeed(travel);
    }
}

void PedalTravel::OnPointerPress(bool pressed, const UIPointer& pointer) {
    if (pressed) Set(pointer.position);
}

void PedalTravel::OnPointerDrag(const UIPointer& pointer) { Set(pointer.position); }
