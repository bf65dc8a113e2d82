/*
 * Sets one animator trigger on the first entry, then stays off unless _active is set again.
 */
#include "props/AnimationTrigger.h"

REGISTER_COMPONENT(AnimationTrigger);

void AnimationTrigger::Reflect(TypeBuilder<AnimationTrigger>& t) {
    t.field("_animator", &AnimationTrigger::_animator);
    t.field("_animationToPlay", &AnimationTrigger::_animationToPlay);
    t.field("_active", &AnimationTrigger::_active);
}

void AnimationTrigger::OnTriggerEnter(Collider&) {
    if (!_active) return;
    // Cleared before the animator check, so an entry without an animator also counts.
    _active = false;
    if (_animator) _animator->SetTrigger(_animationToPlay);
}
