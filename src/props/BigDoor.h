// A large sliding door whose leaf rides on a configurable joint along its
// local z. A BigDoor with `_bd` set is only a sensor: the forklift driving
// into it toggles that door.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/ConfigurableJoint.h"

class BigDoor : public Behaviour {
    COMPONENT(BigDoor)
public:
    enum class State { Closed = 0, Open = 1, Closing = 2, Opening = 3, Blocked = 4 };

    Ref<BigDoor> _bd;
    bool ToggleDoorNow = false;
    State _state = State::Closed;
    Ref<ConfigurableJoint> _doorJoint;
    Ref<MeshRenderer> _wing1;
    Ref<MeshRenderer> _wing2;
    std::vector<Ref<MeshRenderer>> _meshElementsToHide;
    bool _elementsHidden = false;
    float _targetOpenPosition = 0;
    float _targetClosePosition = 0;
    float _previousPosition = 0;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void ToggleDoor();
    void OpenDoor();
    void CloseDoor();
    void ToggleDoorVisibility();

private:
    float LeafZ() const;
    bool SomethingInTheWay() const;
    void SetTarget(float z);
    void WingRule(bool inclusive);
};
