#include "props/Mechanism.h"


REGISTER_COMPONENT(Mechanism);

void Mechanism::Reflect(TypeBuilder<Mechanism>& t) {
    t.field("_HingeJointControl", &Mechanism::_HingeJointControl);
    t.field("_minimumPosition", &Mechanism::_minimumPosition);
    t.field("_maximumPosition", &Mechanism::_maximumPosition);
    t.field("_hj", &Mechanism::_hj);
    t.op("Activate", &Mechanism::Activate);
    t.op("Deactivate", &Mechanism::Deactivate);
}

void Mechanism::Awake() { _hj = GetComponent<HingeJoint>(); }

void Mechanism::SpringTo(int degrees) {
    if (!_HingeJointControl || !_hj) return;
    JointSpring spring = _hj->spring;
    spring.targetPosition = static_cast<float>(degrees);
    _hj->spring = spring;
}

void Mechanism::Activate() { SpringTo(_maximumPosition); }

void Mechanism::Deactivate() { SpringTo(_minimumPosition); }
