// A developer readout of the steering wheel: its input, its angle and
// whether it is held, refreshed every frame.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SteeringWheel;
class UILabel;

class DebugInfo : public Behaviour {
    COMPONENT(DebugInfo)
public:
    Ref<UILabel> debugLabel;
    Ref<SteeringWheel> _sW;

    void Update() override;
};
