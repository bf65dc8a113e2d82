/*
 * Compares a pin's local position with the one stored at start and reports one delivery when it
 * has moved far enough.
 */
#include "rodeo/BowlingPin.h"

#include "core/LevelEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(BowlingPin);

void BowlingPin::Reflect(TypeBuilder<BowlingPin>& t) {
    t.field("_uiManager", &BowlingPin::_uiManager);
    t.field("_stopped", &BowlingPin::_stopped);
    t.field("_rb", &BowlingPin::_rb);
    t.field("_initialPosition", &BowlingPin::_initialPosition);
}

void BowlingPin::Start() {
    _uiManager = LevelEvents::FindInterface();
    _rb = GetComponent<Rigidbody>();
    _initialPosition = transform()->localPosition();
}

void BowlingPin::Update() {
    // Exactly 0.05 does not count yet; a shift of 0.04 along both x and z, about 0.057, does.
    if (_stopped || Vector3::Distance(transform()->localPosition(), _initialPosition) <= kCountingDistance) return;
    _stopped = true;
    if (_uiManager) LevelEvents::Get().palletDelivered.Emit();
}
