#include "level_ui/DesktopControls.h"

#include <cmath>

#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(DesktopControls);

namespace {
constexpr int kLeftStickX = 0;
constexpr int kLeftTrigger = 4;
constexpr int kRightTrigger = 5;
constexpr float kTriggerPull = 0.05f;

struct Binding {
    const char* control;
    const char* keys[2];
    const char* padButton;
};
// In the order of DesktopControls::Control.
constexpr Binding kBindings[] = {
    {"forward", {"W", "Up"}, nullptr},
    {"brake", {"S", "Down"}, nullptr},
    {"left", {"A", "Left"}, "DPadLeft"},
    {"right", {"D", "Right"}, "DPadRight"},
    {"up", {"R", "PageUp"}, "RightShoulder"},
    {"down", {"F", "PageDown"}, "LeftShoulder"},
};

bool KeysHeld(const Binding& b) {
    for (const char* key : b.keys) {
        if (Input::GetKey(key)) return true;
    }
    return b.padButton && Input::GetPadButton(b.padButton);
}
}  // namespace

void DesktopControls::Reflect(TypeBuilder<DesktopControls>& t) {
    t.field("_uiManager", &DesktopControls::_uiManager);
    t.field("stickDeadZone", &DesktopControls::stickDeadZone);
    t.field("wheelTurnRate", &DesktopControls::wheelTurnRate);
}

void DesktopControls::Start() {
    if (!_uiManager) _uiManager = GetComponent<UIManager>();
}

bool DesktopControls::Held(Control c) const {
    const float stick = Input::GetPadAxis(kLeftStickX);
    switch (c) {
        case Forward: return KeysHeld(kBindings[c]) || Input::GetPadAxis(kRightTrigger) > kTriggerPull;
        case Brake: return KeysHeld(kBindings[c]) || Input::GetPadAxis(kLeftTrigger) > kTriggerPull;
        case Left: return KeysHeld(kBindings[c]) || stick < -stickDeadZone;
        case Right: return KeysHeld(kBindings[c]) || stick > stickDeadZone;
        default: return KeysHeld(kBindings[c]);
    }
}

void DesktopControls::Update() {
    if (!_uiManager) return;
    UIManager& ui = *_uiManager;
    UpdatePresses(ui);
    UpdatePedalSliders(ui);
    UpdateWheel(ui);
    UpdateTilt(ui);
}

void DesktopControls::UpdatePresses(UIManager& ui) {
    for (int c = 0; c < kControlCount; ++c) {
        const bool steering = c == Left || c == Right;
        // In steering-wheel mode the steering keys turn the wheel instead.
        const bool now = Held(static_cast<Control>(c)) && !(steering && ui._steeringWheelControl);
        if (now == held_[c]) continue;
        held_[c] = now;
        ui.SetControlPressed(kBindings[c].control, now);
        // A refused press (controls locked) is tried again next frame.
        if (now && !ui.GetControls(kBindings[c].control)) held_[c] = false;
    }
}

void DesktopControls::UpdatePedalSliders(UIManager& ui) {
    // A key is a pedal pressed all the way; a trigger as far as it is pulled.
    if (held_[Forward]) {
        const float pull = Input::GetPadAxis(kRightTrigger);
        ui.SetForwardButtonSpeed(KeysHeld(kBindings[Forward]) ? 1.0f : pull);
    }
    if (held_[Brake]) {
        const float pull = Input::GetPadAxis(kLeftTrigger);
        ui.SetReverseButtonSpeed(KeysHeld(kBindings[Brake]) ? 1.0f : pull);
    }
}

void DesktopControls::UpdateWheel(UIManager& ui) {
    if (!ui._steeringWheelControl) return;
    const float stick = Input::GetPadAxis(kLeftStickX);
    const bool keyLeft = KeysHeld(kBindings[Left]);
    const bool keyRight = KeysHeld(kBindings[Right]);
    const bool stickUsed = std::fabs(stick) > 0.05f;
    if (!keyLeft && !keyRight && !stickUsed && !steeringWheelByKeys_) return;
    float input = ui.GetSteeringWheelInput();
    if (stickUsed) {
        input = stick;
    } else {
        // Positive input is a clockwise turn: to the right.
        const float goal = keyRight == keyLeft ? 0.0f : (keyRight ? 1.0f : -1.0f);
        input = Mathf::MoveTowards(input, goal, wheelTurnRate * Time::deltaTime());
    }
    ui.SetSteeringWheelInput(input);
    steeringWheelByKeys_ = input != 0;
    ui._steeringWheelTouching = steeringWheelByKeys_;
}

void DesktopControls::UpdateTilt(UIManager& ui) {
    if (Input::GetKeyDown("T") || Input::GetPadButtonDown("Y")) ui.ToggleRotation();
    if (Input::GetKeyDown("G") || Input::GetPadButtonDown("X")) ui.ToggleRotationFront();
}
