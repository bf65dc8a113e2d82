/*
 * Watches for pallet delivery colliders and reports a delivery or a withdrawal after a delay.
 * `_colliding` is what the trigger callbacks last saw and `_delivered` is what was last reported;
 * Update runs the countdown while the two differ. Reports go to the LevelManager when there is
 * one, otherwise by operation name to the rodeo manager.
 */
#include "level/DeliveryTrigger.h"

#include "level/LevelManager.h"
#include "level/NamedCall.h"
#include "level/paletaDolna.h"
#include "level/palletBase.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(DeliveryTrigger);

void DeliveryTrigger::Reflect(TypeBuilder<DeliveryTrigger>& t) {
    t.field("_lm", &DeliveryTrigger::_lm);
    t.field("_rlm", &DeliveryTrigger::_rlm);
    t.field("_timout", &DeliveryTrigger::_timout);
    t.field("_currentTimeout", &DeliveryTrigger::_currentTimeout);
    t.field("_colliding", &DeliveryTrigger::_colliding);
    t.field("_delivered", &DeliveryTrigger::_delivered);
    t.field("_currentPb", &DeliveryTrigger::_currentPb);
    t.op("MarkAsDelivered", &DeliveryTrigger::MarkAsDelivered);
    t.op("UnmarkDelivered", &DeliveryTrigger::UnmarkDelivered);
    t.op("ResetThisTrigger", &DeliveryTrigger::ResetThisTrigger);
}

void DeliveryTrigger::Start() {
    if (GameObject* lm = GameObject::Find("LevelManager")) _lm = lm->GetComponent<LevelManager>();
    _rlm = NamedCall::Find("RodeoLevelManager", "RodeoLevelManager");
    _currentTimeout = _timout;
}

bool DeliveryTrigger::TakePallet(Collider& other) {
    if (!other.CompareTag("PaletaDeliveryPoint")) return false;
    Transform* parent = other.transform()->parent();
    if (paletaDolna* sensor = parent ? parent->gameObject()->GetComponent<paletaDolna>() : nullptr) _currentPb = sensor->_pb;
    // Entering and leaving both restart the countdown, so a pallet that bounces at the edge has to
    // settle for the full `_timout`.
    _currentTimeout = _timout;
    return true;
}

void DeliveryTrigger::OnTriggerEnter(Collider& other) {
    if (!TakePallet(other)) return;
    _colliding = true;
    Debug::Log("proper object");
}

void DeliveryTrigger::OnTriggerExit(Collider& other) {
    if (TakePallet(other)) _colliding = false;
}

void DeliveryTrigger::Update() {
    // Equal flags mean nothing is pending. With `_timout` at 1, a pallet that enters and leaves
    // again after 0.6 s makes them equal again and is not reported.
    if (_colliding == _delivered) return;
    _currentTimeout -= Time::deltaTime();
    if (_currentTimeout > 0) return;
    if (_colliding) {
        MarkAsDelivered();
    } else {
        UnmarkDelivered();
    }
}

void DeliveryTrigger::Report(const char* operation) {
    if (_lm) {
        if (std::string_view(operation) == "DeliverPallet") _lm->DeliverPallet(_currentPb, this);
        if (std::string_view(operation) == "UndeliverPallet") _lm->UndeliverPallet(_currentPb, this);
    } else if (_rlm) {
        NamedCall::Call(*_rlm, operation, {_currentPb ? _currentPb->gameObject() : nullptr, gameObject()});
    }
}

void DeliveryTrigger::MarkAsDelivered() {
    Report("DeliverPallet");
    // Cleared after Report, which still passes it on; the pallet's exit sets it again in
    // TakePallet for the withdrawal.
    _currentPb = nullptr;
    _delivered = true;
    _currentTimeout = _timout;
}

void DeliveryTrigger::UnmarkDelivered() {
    Report("UndeliverPallet");
    _currentPb = nullptr;
    _delivered = false;
    _currentTimeout = _timout;
}

// Clears the state without reporting a withdrawal to the manager.
void DeliveryTrigger::ResetThisTrigger() {
    _colliding = false;
    _delivered = false;
    _currentPb = nullptr;
    _currentTimeout = _timout;
}
