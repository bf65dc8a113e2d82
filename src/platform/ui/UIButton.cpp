/*
 * Turns pointer events into delegate calls, a click sound and state colours. The state is worked
 * out afresh from the enabled flag, the widget's press and the system's hover, and ApplyColor
 * recolours the target only when it differs from the one last shown. That check runs every
 * LateUpdate and also right after a press, a release or a change of the enabled flag.
 */
#include "platform/ui/UIButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(UIButton);

void UIButton::Reflect(TypeBuilder<UIButton>& t) {
    t.field("tweenTarget", &UIButton::tweenTarget);
    t.field("defaultColor", &UIButton::defaultColor);
    t.field("hoverShade", &UIButton::hoverShade);
    t.field("pressedShade", &UIButton::pressedShade);
    t.field("disabledColor", &UIButton::disabledColor);
    t.field("keyAnswer", &UIButton::keyAnswer);
    t.field("onClick", &UIButton::onClick);
    t.field("onPress", &UIButton::onPress);
    t.field("onRelease", &UIButton::onRelease);
    t.field("clickSound", &UIButton::clickSound);
    t.field("clickVolume", &UIButton::clickVolume);
    t.property("isEnabled", &UIButton::isEnabled, &UIButton::SetIsEnabled);
}

UIWidget* UIButton::TargetWidget() const {
    GameObject* go = tweenTarget ? tweenTarget.get() : gameObject();
    return go ? go->GetComponent<UIWidget>() : nullptr;
}

void UIButton::Start() {
    if (UIWidget* w = TargetWidget()) defaultColor = w->color;
    started_ = true;
    // Starting from the normal look lets a button disabled before Start take its disabled colour
    // right away.
    shown_ = State::Normal;
    ApplyColor();
}

void UIButton::SetIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    // Before Start the normal colour has not been read yet, so colouring waits.
    if (started_) ApplyColor();
}

UIButton::State UIButton::state() const {
    // Order decides: disabled beats pressed, and pressed beats hover.
    if (!isEnabled_) return State::Disabled;
    const UIWidget* self = GetComponent<UIWidget>();
    if (self && self->IsPressed()) return State::Pressed;
    UISystem* ui = UI::System();
    if (self && ui && ui->hovered() == self) return State::Hover;
    return State::Normal;
}

// Colours change only with the state, so a colour tween on the same widget
// is not fought every frame.
void UIButton::ApplyColor() {
    const State s = state();
    if (s == shown_ || !started_) return;
    UIWidget* w = TargetWidget();
    // Picked up only on leaving the normal look. Going from hover to pressed reuses the stored
    // colour, so shades don't pile up: red 0.5 becomes 0.44 hovered and 0.37 pressed, not 0.44 *
    // 0.74.
    if (w && shown_ == State::Normal) defaultColor = w->color;
    shown_ = s;
    if (!w) return;
    auto shade = [&](float f) { return Color(defaultColor.r * f, defaultColor.g * f, defaultColor.b * f, defaultColor.a); };
    switch (s) {
        case State::Normal: w->color = defaultColor; break;
        case State::Hover: w->color = shade(hoverShade); break;
        case State::Pressed: w->color = shade(pressedShade); break;
        case State::Disabled: w->color = disabledColor; break;
    }
}

void UIButton::OnPointerPress(bool down, const UIPointer&) {
    if (down) {
        // Remembered so that onRelease runs only after a delivered onPress: a press begun while
        // disabled gives neither, and a button disabled while held still gets its release.
        pressDelivered_ = isEnabled_;
        if (pressDelivered_) UIEventDelegate::ExecuteAll(onPress);
    } else if (pressDelivered_) {
        pressDelivered_ = false;
        UIEventDelegate::ExecuteAll(onRelease);
    }
    ApplyColor();
}

void UIButton::OnPointerClick(const UIPointer&) {
    if (!isEnabled_) return;
    if (clickSound) Audio::PlayOneShot(clickSound, clickVolume * UI::soundVolume());
    UIEventDelegate::ExecuteAll(onClick);
}
