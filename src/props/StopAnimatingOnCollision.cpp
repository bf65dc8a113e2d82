/*
 * Sets the animator's "stopped" flag on the first accepted collision, then ignores the rest.
 */
#include "props/StopAnimatingOnCollision.h"


REGISTER_COMPONENT(StopAnimatingOnCollision);

void StopAnimatingOnCollision::Reflect(TypeBuilder<StopAnimatingOnCollision>& t) {
    t.field("_animator", &StopAnimatingOnCollision::_animator);
    t.field("_active", &StopAnimatingOnCollision::_active);
}

void StopAnimatingOnCollision::Start() { _animator = GetComponent<Animator>(); }

void StopAnimatingOnCollision::OnCollisionEnter(const Collision& collision) {
    // A wall contact returns before `_active` is cleared, so it doesn't use up the single stop.
    if (!_active || collision.gameObject->CompareTag("WallColliders")) return;
    if (_animator) _animator->SetBool("stopped", true);
    _active = false;
}
