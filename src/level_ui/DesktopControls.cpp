/*
 * Turns held keys and controller state into presses, releases and taps on the on-screen controls,
 * once per frame. UpdatePresses runs first and keeps held_ and pressed_, the record of which
 * presses were delivered and to which object. UpdatePedalSliders then reads held_ to set pedal
 * travel. UpdateWheel bypasses those presses and moves the steering wheel directly, with
 * wheelByKeys_ marking that it still has hold of it. UpdateTaps handles the single-press keys
 * last.
 */
#include "level_ui/DesktopControls.h"

#include <cmath>

#include "level_ui/SteeringWheel.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(DesktopControls);

namespace {
constexpr int kLeftStickX = 0;
constexpr int kLeftTrigger = 4;
constexpr int kRightTrigger = 5;
// A trigger pulled 0.05 or less does not count as a press, so a tiny resting value does not hold a
// pedal down.
constexpr float kTriggerPull = 0.05f;

// Either key is enough on its own; padButton may be null, as it is for the two pedals, whose
// controller input is a trigger axis read in Held.
struct Binding {
    const char* keys[2];
    const char* padButton;
};
// In the order of DesktopControls::Control.
constexpr Binding kBindings[] = {
    {{"W", "Up"}, nullptr},           {{"S", "Down"}, nullptr},          {{"A", "Left"}, "DPadLeft"},
    {{"D", "Right"}, "DPadRight"},    {{"R", "PageUp"}, "RightShoulder"}, {{"F", "PageDown"}, "LeftShoulder"},
};

bool KeysHeld(const Binding& b) {
    for (const char* key : b.keys) {
        if (Input::GetKey(key)) return true;
    }
    return b.padButton && Input::GetPadButton(b.padButton);
}

// Only a is required; b and pad are skipped when null.
bool KeyDown(const char* a, const char* b, const char* pad) {
    return Input::GetKeyDown(a) || (b && Input::GetKeyDown(b)) || (pad && Input::GetPadButtonDown(pad));
}

// The shared test for being on screen: null unless the object is active in its hierarchy and has
// an enabled widget. Press and UpdateWheel both rely on it to leave hidden controls alone.
UIWidget* ShownWidget(GameObject* control) {
    if (!control || !control->activeInHierarchy()) return nullptr;
    UIWidget* w = control->GetComponent<UIWidget>();
    return w && w->enabled() ? w : nullptr;
}
}  // namespace

void DesktopControls::Reflect(TypeBuilder<DesktopControls>& t) {
    t.field("_uiManager", &DesktopControls::_uiManager);
    t.field("stickDeadZone", &DesktopControls::stickDeadZone);
    t.field("wheelTurnRate", &DesktopControls::wheelTurnRate);
    t.field("tiltBackButton", &DesktopControls::tiltBackButton);
    t.field("tiltForwardButton", &DesktopControls::tiltForwardButton);
    t.field("cameraViewButton", &DesktopControls::cameraViewButton);
    t.field("cameraLeftButton", &DesktopControls::cameraLeftButton);
    t.field("cameraRightButton", &DesktopControls::cameraRightButton);
    t.field("forksCameraKeyButton", &DesktopControls::forksCameraKeyButton);
    t.field("pauseButton", &DesktopControls::pauseButton);
    t.field("resumeButton", &DesktopControls::resumeButton);
}

// The result tells the caller whether a release is now owed: after false nothing was pressed.
bool DesktopControls::Press(GameObject* control) {
    UISystem* ui = UI::System();
    UIWidget* w = ShownWidget(control);
    if (!ui || !w) return false;
    ui->PressSynthetic(*w);
    return true;
}

// Skips the ShownWidget test that Press makes, so a control hidden between press and release is
// still passed on.
void DesktopControls::Release(GameObject* control) {
    UISystem* ui = UI::System();
    UIWidget* w = control ? control->GetComponent<UIWidget>() : nullptr;
    // A control hidden meanwhile was let go by the toolkit already.
    if (ui && w) ui->ReleaseSynthetic(*w);
}

// Press and release happen within one call, so a tap leaves nothing to track in held_ or pressed_.
bool DesktopControls::Tap(GameObject* control) {
    if (!Press(control)) return false;
    Release(control);
    return true;
}

void DesktopControls::Start() {
    // A manager wired in the scene wins; otherwise the one on this same object is used.
    if (!_uiManager) _uiManager = GetComponent<UIManager>();
}

// The control's value indexes kBindings, so the enum and the table must change together. With the
// default dead zone of 0.3, a stick at -0.25 holds nothing and one at -0.4 holds Left.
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

GameObject* DesktopControls::Widget(UIManager& ui, Control c) const {
    switch (c) {
        case Forward: return ui.forwardButton;
        case Brake: return ui.reverseButton;
        case Left: return ui.leftButton;
        case Right: return ui.rightButton;
        case Up: return ui.upButton;
        // Down falls to the default, so a control added to the enum needs its own case or it would
        // press the down button.
        default: return ui.downButton;
    }
}

void DesktopControls::Update() {
    if (!_uiManager) return;
    UIManager& ui = *_uiManager;
    // Has to come before the sliders, which read the held_ flags set here; a new press then gets
    // its travel in the same frame.
    UpdatePresses(ui);
    UpdatePedalSliders(ui);
    UpdateWheel(ui);
    UpdateTaps(ui);
}

// Acts only on changes between the wanted state and held_. Switching to steering-wheel mode while
// A is held makes the wanted state false, so the left button is released in the next pass instead
// of staying stuck.
void DesktopControls::UpdatePresses(UIManager& ui) {
    for (int i = 0; i < kControlCount; ++i) {
        const Control c = static_cast<Control>(i);
        const bool steering = c == Left || c == Right;
        // In steering-wheel mode the steering keys turn the wheel instead.
        const bool now = Held(c) && !(steering && ui._steeringWheelControl);
        if (now == held_[i]) continue;
        if (!now) {
            // Releases the remembered object rather than asking Widget again, so the release
            // reaches whatever took the press even if the manager's reference has changed since.
            Release(pressed_[i]);
            pressed_[i] = nullptr;
            held_[i] = false;
            continue;
        }
        // A control not on screen is tried again next frame.
        GameObject* widget = Widget(ui, c);
        if (!Press(widget)) continue;
        pressed_[i] = widget;
        held_[i] = true;
    }
}

// Gated by held_, so a pedal whose press was refused gets no travel. A key wins over the trigger:
// a trigger at 0.4 gives 0.4, but with W held as well it gives 1.
void DesktopControls::UpdatePedalSliders(UIManager& ui) {
    // A key is a pedal pushed all the way; a trigger as far as it is pulled.
    if (held_[Forward]) ui.SetForwardButtonSpeed(KeysHeld(kBindings[Forward]) ? 1.0f : Input::GetPadAxis(kRightTrigger));
    if (held_[Brake]) ui.SetReverseButtonSpeed(KeysHeld(kBindings[Brake]) ? 1.0f : Input::GetPadAxis(kLeftTrigger));
}

void DesktopControls::UpdateWheel(UIManager& ui) {
    SteeringWheel* wheel = ui._sW;
    if (!ui._steeringWheelControl || !wheel || ui._controlsLocked || !ShownWidget(wheel->gameObject())) return;
    const float stick = Input::GetPadAxis(kLeftStickX);
    const bool keyLeft = KeysHeld(kBindings[Left]);
    const bool keyRight = KeysHeld(kBindings[Right]);
    // Much finer than stickDeadZone, because here the stick sets the wheel's position instead of
    // standing in for a button.
    const bool stickUsed = std::fabs(stick) > 0.05f;
    // With no input and no hold left over from earlier frames, the wheel is left alone so that a
    // finger can turn it.
    if (!keyLeft && !keyRight && !stickUsed && !wheelByKeys_) return;
    float input = wheel->GetInput();
    if (stickUsed) {
        input = stick;
    } else {
        // Positive input is a clockwise turn: to the right.
        const float goal = keyRight == keyLeft ? 0.0f : (keyRight ? 1.0f : -1.0f);
        // Both keys together, or neither, steer back to centre. At the default rate of 4 a frame
        // of 0.02 s moves the input by 0.08, so centre to full lock takes a quarter of a second.
        input = Mathf::MoveTowards(input, goal, wheelTurnRate * Time::deltaTime());
    }
    wheel->HoldAt(input);
    // After the keys are let go the hold lasts until the input is back at 0. MoveTowards stops
    // exactly on its goal, so the comparison with 0 does come true and the wheel is then released.
    wheelByKeys_ = input != 0 || keyLeft || keyRight || stickUsed;
    if (!wheelByKeys_) wheel->LetGoOfHold();
}

void DesktopControls::UpdateTaps(UIManager& ui) {
    if (KeyDown("T", nullptr, "Y")) Tap(tiltBackButton);
    if (KeyDown("G", nullptr, "X")) Tap(tiltForwardButton);
    if (KeyDown("C", nullptr, "B")) Tap(cameraViewButton);
    if (KeyDown("Q", nullptr, nullptr)) Tap(cameraLeftButton);
    if (KeyDown("E", nullptr, nullptr)) Tap(cameraRightButton);
    if (KeyDown("V", nullptr, nullptr)) Tap(forksCameraKeyButton);
    // Escape answers an open popup's back or close button first (the
    // interface toolkit pressed it already this frame); only otherwise does
    // it pause.
    UISystem* system = UI::System();
    const bool escapeTaken = system && system->answeredBackKey();
    const bool pauseKey = (Input::GetKeyDown("Escape") && !escapeTaken) || KeyDown("P", nullptr, "Start");
    // One key serves both ways: the pause widget's visibility decides which button is tapped.
    if (pauseKey) Tap(ui.pauseWidgetVisible ? resumeButton.get() : pauseButton.get());
}
