/*
 * Turns what should be held into synthetic presses and releases on the level's widgets. Hold
 * compares the wish with what is already down and sends only the changes; Steer either turns the
 * wheel itself or works the two steering buttons through Hold. Press and Lift make up one tap
 * between them. The flags kept here record what is still down, so that LetGoOfEverything can
 * release it.
 */
#include "autopilot/ControlPanel.h"

#include <cmath>

#include "level_ui/SteeringWheel.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace {
// In the order of the Control enum, whose values index this table.
const char* kIds[] = {"forward", "brake", "left", "right", "up", "down"};

UIWidget* WidgetOf(GameObject* go) { return go ? go->GetComponent<UIWidget>() : nullptr; }
}  // namespace

ControlPanel::ControlPanel(UIManager& ui) : ui_(&ui) {}

bool ControlPanel::Shown(GameObject* widget) const {
    UIWidget* w = WidgetOf(widget);
    return w && widget->activeInHierarchy() && w->enabled();
}

GameObject* ControlPanel::Widget(Control c) const {
    switch (c) {
        case Forward: return ui_->forwardButton;
        case Brake: return ui_->reverseButton;
        case Left: return ui_->leftButton;
        case Right: return ui_->rightButton;
        case Up: return ui_->upButton;
        default: return ui_->downButton;
    }
}

bool ControlPanel::Pressed(Control c) const { return ui_->GetControls(kIds[c]); }

void ControlPanel::Hold(Control c, bool held) {
    UISystem* system = UI::System();
    UIWidget* w = WidgetOf(Widget(c));
    if (!system || !w) return;
    if (held_[c] && (!held || !Pressed(c))) {
        // Let go; a popup may have dropped the press already, then the
        // finger lifts and presses again below.
        system->ReleaseSynthetic(*w);
        held_[c] = false;
    }
    // A hidden or locked control leaves the flag false, so a later call tries the press again.
    if (held && !held_[c] && Shown(Widget(c)) && !ui_->_controlsLocked) {
        system->PressSynthetic(*w);
        held_[c] = true;
    }
}

void ControlPanel::Steer(float turn) {
    turn = std::fmax(-1.0f, std::fmin(1.0f, turn));
    SteeringWheel* wheel = ui_->_sW;
    if (ui_->_steeringWheelControl && wheel) {
        const bool usable = Shown(wheel->gameObject()) && !ui_->_controlsLocked;
        if (usable) {
            wheel->HoldAt(turn);
            wheelHeld_ = true;
        } else if (wheelHeld_) {
            wheel->LetGoOfHold();
            wheelHeld_ = false;
        }
        return;
    }
    // Buttons: held for a share of the steps that matches the turn.
    buttonDuty_ += std::fabs(turn);
    // The turns add up until they reach 1: a turn of 0.25 presses on every fourth call, a full
    // turn on every call. The remainder is carried over, which keeps the average right.
    const bool press = buttonDuty_ >= 1.0f;
    if (press) buttonDuty_ -= 1.0f;
    Hold(Left, press && turn < 0);
    Hold(Right, press && turn > 0);
}

void ControlPanel::LetGoOfEverything() {
    for (int c = 0; c < kCount; ++c) Hold(static_cast<Control>(c), false);
    if (wheelHeld_ && ui_->_sW) ui_->_sW->LetGoOfHold();
    wheelHeld_ = false;
    Lift();
}

bool ControlPanel::Press(GameObject* widget) {
    UISystem* system = UI::System();
    if (!system || !Shown(widget)) return false;
    // One tap at a time: the earlier widget is lifted before the new one replaces it in tapped_.
    Lift();
    system->PressSynthetic(*WidgetOf(widget));
    tapped_ = widget;
    return true;
}

void ControlPanel::Lift() {
    UISystem* system = UI::System();
    if (system && tapped_) {
        if (UIWidget* w = WidgetOf(tapped_.get())) system->ReleaseSynthetic(*w);
    }
    tapped_ = nullptr;
}
