// Something a pressure plate drives: a hinged part whose spring swings to
// its maximum angle when activated and back to its minimum when not. Plates
// on either side of one barrier each hold it up: it comes down once every
// activation has been matched by a deactivation.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/physics/HingeJoint.h"

class Mechanism : public Behaviour {
    COMPONENT(Mechanism)
public:
    bool _HingeJointControl = false;
    int _minimumPosition = 0;
    int _maximumPosition = 0;
    Ref<HingeJoint> _hj;

    void Awake() override;
    void Update() override;
    void Activate();
    void Deactivate();

private:
    void SpringTo(int degrees);

    int holders_ = 0;  // activations not yet matched by a deactivation
    bool lowering_ = false;
    float restingFor_ = 0;  // seconds the lowering part has stood still short of its rest
    float raisedFor_ = 0;   // seconds left of rising again for what it came down on
};
