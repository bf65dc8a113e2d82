// A bar that shows a value 0..1: its foreground is a filled sprite whose
// fill amount follows the value, or any widget whose width does. An
// optional thumb rides at the value's place along the bar.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEventDelegate.h"

class UIWidget;

class UIProgressBar : public Behaviour {
    COMPONENT(UIProgressBar)
public:
    Ref<UIWidget> foregroundWidget;
    Ref<GameObject> thumb;  // a sibling of the foreground
    std::vector<UIEventDelegate> onChange;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; listeners hear of real changes only.
    void SetValue(float v);

    void Start() override;
    void LateUpdate() override { ForceUpdate(); }
    // Shows the value on the foreground and the thumb now.
    void ForceUpdate();

private:
    float value_ = 1;
    float fullWidth_ = -1;  // the foreground's width at full value
    bool started_ = false;
};
