// A news picture that changes by itself: every `_SwitchTime` seconds the
// next of `_Screenshots` is shown alone, after the last the first again.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

class SpecialEventScreenshotSwitcher : public Behaviour {
    COMPONENT(SpecialEventScreenshotSwitcher)
public:
    std::vector<Ref<GameObject>> _Screenshots;
    float _SwitchTime = 3;

    void Awake() override;
    void Update() override;

private:
    float _timeLeft = 0;
    int _current = 0;
};
