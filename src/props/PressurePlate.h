// A plate that sinks under load. Held down for a second (the count-down
// pauses while it is up) it activates its mechanism and shows its light;
// up again for a second it deactivates them.
#pragma once
#include "platform/engine/GameObject.h"
#include "props/Mechanism.h"

class PressurePlate : public Behaviour {
    COMPONENT(PressurePlate)
public:
    static constexpr float kPressedBelow = -0.05f;

    Ref<GameObject> _TriggerObject;
    Ref<Mechanism> _Mechanism;
    bool _isActivated = false;
    float _actionDelayBase = 1;
    float _actionDelayCurrent = 1;

    void Update() override;
    void Activate();
    void Deactivate();
};
