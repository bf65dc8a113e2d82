// A pressable widget: colours for its states (normal, hover, pressed,
// disabled) on a target widget, operations bound by name for click, press
// and release, and a click sound at the game's sound volume. Hover and
// press darken the button's own colour, so a hovered button keeps its hue
// and never takes the grey of a disabled one.
#pragma once
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEventDelegate.h"
#include "platform/ui/UIEventHandler.h"

class UIWidget;

class UIButton : public Behaviour, public UIEventHandler {
    COMPONENT(UIButton)
public:
    enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    // Which keys answer for the button on a desktop: Enter and Space press a
    // popup's main button, Escape its back or close button.
    enum class KeyAnswer { None = 0, Main = 1, Back = 2, MainAndBack = 3 };

    Ref<GameObject> tweenTarget;  // whose widget takes the colours; null: this object
    // Taken from the target widget when the button starts and whenever it
    // leaves its normal look, so code that recolours a button is respected.
    Color defaultColor = Color::white();
    // Multiply the normal colour's red, green and blue.
    float hoverShade = 0.88f;
    float pressedShade = 0.74f;
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    KeyAnswer keyAnswer = KeyAnswer::None;
    std::vector<UIEventDelegate> onClick;
    std::vector<UIEventDelegate> onPress;
    std::vector<UIEventDelegate> onRelease;
    AudioClipRef clickSound;
    float clickVolume = 1;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    State state() const;
    bool AnswersKey(KeyAnswer key) const {
        return keyAnswer == key || (keyAnswer == KeyAnswer::MainAndBack && key != KeyAnswer::None);
    }

    void Start() override;
    void LateUpdate() override { ApplyColor(); }
    void OnPointerPress(bool down, const UIPointer& pointer) override;
    void OnPointerClick(const UIPointer& pointer) override;

private:
    UIWidget* TargetWidget() const;
    void ApplyColor();

    bool isEnabled_ = true;
    bool pressDelivered_ = false;
    bool started_ = false;
    State shown_ = State::Normal;
};
