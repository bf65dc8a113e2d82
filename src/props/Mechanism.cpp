#include "props/Mechanism.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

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

void Mechanism::Activate() {
    ++holders_;
    lowering_ = false;
    SpringTo(_maximumPosition);
}

void Mechanism::Deactivate() {
    holders_ = std::max(holders_ - 1, 0);
    if (holders_ > 0) return;
    lowering_ = true;
    restingFor_ = 0;
    SpringTo(_minimumPosition);
}

// A boom coming down that stops short of its rest has come down on
// something (a forklift standing in the gap): it rises again for a while
// instead of pressing on and pinning it there.
void Mechanism::Update() {
    if (!lowering_ || !_hj) return;
    const float dt = Time::deltaTime();
    if (raisedFor_ > 0) {
        raisedFor_ -= dt;
        if (raisedFor_ <= 0) SpringTo(_minimumPosition);
        return;
    }
    const bool shortOfRest = std::fabs(_hj->angle() - static_cast<float>(_minimumPosition)) > 3.0f;
    restingFor_ = shortOfRest && std::fabs(_hj->velocity()) < 2.0f ? restingFor_ + dt : 0;
    if (restingFor_ < 0.3f) return;
    restingFor_ = 0;
    raisedFor_ = 2.0f;
    SpringTo(_maximumPosition);
}
