// A pressable widget: colours for its states (normal, hover, pressed,
// disabled) on a target widget, operations bound by name for click, press
// and release, and a click sound at the game's sound volume.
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

    Ref<GameObject> tweenTarget;  // whose widget takes the colours; null: this object
    Color defaultColor = Color::white();  // taken from the target widget when the button starts
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<UIEventDelegate> onClick;
    std::vector<UIEventDelegate> onPress;
    std::vector<UIEventDelegate> onRelease;
    AudioClipRef clickSound;
    float clickVolume = 1;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    State state() const;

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
