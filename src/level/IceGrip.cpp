/*
 * Scales the stiffness of the wheel colliders below its object while `_patches` is above zero.
 */
#include "level/IceGrip.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/WheelCollider.h"

REGISTER_COMPONENT(IceGrip);

void IceGrip::Reflect(TypeBuilder<IceGrip>& t) { t.field("_patches", &IceGrip::_patches); }

void IceGrip::Enter(float gripFactor) {
    if (_patches++ > 0) return;
    // Recorded on the first patch, before SetGrip changes it; on an overlapping patch the reading
    // would already be reduced.
    dry_.clear();
    for (WheelCollider* w : gameObject()->GetComponentsInChildren<WheelCollider>()) {
        dry_.push_back({Ref<WheelCollider>(w), w->forwardFriction.stiffness, w->sidewaysFriction.stiffness});
    }
    SetGrip(gripFactor);
}

void IceGrip::Leave() {
    if (_patches == 0 || --_patches > 0) return;
    // SetGrip multiplies the recorded values, so 1 restores them.
    SetGrip(1);
}

void IceGrip::SetGrip(float factor) {
    for (const DryGrip& d : dry_) {
        if (!d.wheel) continue;
        d.wheel->forwardFriction.stiffness = d.forward * factor;
        d.wheel->sidewaysFriction.stiffness = d.sideways * factor;
    }
}
