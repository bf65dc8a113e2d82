/*
 * Arms on one contact callback and fires on another, so a knock costs nothing until the object has
 * really shifted. Start must run first, because the stay handler measures the shift from the local
 * position saved there.
 */
#include "level/TimePenaltyOnCollision.h"

#include "level/CollectibleObject.h"
#include "core/LevelEvents.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(TimePenaltyOnCollision);

void TimePenaltyOnCollision::Reflect(TypeBuilder<TimePenaltyOnCollision>& t) {
    t.field("_penalty", &TimePenaltyOnCollision::_penalty);
    t.field("_co", &TimePenaltyOnCollision::_co);
    t.field("_dontDestroyMe", &TimePenaltyOnCollision::_dontDestroyMe);
    t.field("_active", &TimePenaltyOnCollision::_active);
    t.field("_initialPosition", &TimePenaltyOnCollision::_initialPosition);
}

void TimePenaltyOnCollision::Start() {
    _initialPosition = transform()->localPosition();
    uiManager_ = LevelEvents::FindInterface();
}

void TimePenaltyOnCollision::OnCollisionEnter(const Collision& collision) {
    if (enabled() && !_active && !collision.gameObject->CompareTag("WallColliders")) _active = true;
}

void TimePenaltyOnCollision::OnCollisionStay(const Collision& collision) {
    if (!_active || collision.gameObject->CompareTag("WallColliders")) return;
    if ((transform()->localPosition() - _initialPosition).magnitude() <= 0.05f) return;
    // Disarming before the event limits one arming to one penalty. The saved position stays as it
    // was, so an object kept by _dontDestroyMe pays again on its next non-wall contact while still
    // displaced.
    _active = false;
    if (uiManager_) LevelEvents::Get().timePenalty.Emit(gameObject(), _penalty);
    if (_co) _co->CollectItem();
    if (!_dontDestroyMe) gameObject()->SetActive(false);
}
