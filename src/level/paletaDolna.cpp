/*
 * Splits the pickup decision between two loops. FixedUpdate derives fork contact from the
 * collision list and times the drop, while Update reads that contact and times the pickup. Both
 * use the same countdown, which works because a drop needs _picked set and a pickup needs it
 * clear. Each transition refills the countdown for the other one, and the outcome goes to the
 * palletBase.
 */
#include "level/paletaDolna.h"

#include <algorithm>
#include <cmath>

#include "level/palletBase.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(paletaDolna);

void paletaDolna::Reflect(TypeBuilder<paletaDolna>& t) {
    t.field("_pb", &paletaDolna::_pb);
    t.field("_isLootBox", &paletaDolna::_isLootBox);
    t.field("_PalletRb", &paletaDolna::_PalletRb);
    t.field("currentCollisions", &paletaDolna::currentCollisions);
    t.field("_activated", &paletaDolna::_activated);
    t.field("_touching", &paletaDolna::_touching);
    t.field("_picked", &paletaDolna::_picked);
    t.field("_dropped", &paletaDolna::_dropped);
    t.field("_delayBeforeAction", &paletaDolna::_delayBeforeAction);
    t.field("_delayBeforeActionCurrent", &paletaDolna::_delayBeforeActionCurrent);
    t.field("_baseYposition", &paletaDolna::_baseYposition);
}

float paletaDolna::Height() const { return transform()->localPosition().y; }

void paletaDolna::Start() {
    _PalletRb = GetComponent<Rigidbody>();
    _delayBeforeActionCurrent = _delayBeforeAction;
    _baseYposition = Height();
}

void paletaDolna::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject->CompareTag("Widlak")) _activated = true;
    currentCollisions.push_back(collision.gameObject);
    // Any new contact, not just the forks, makes the present height the new reference for the
    // lift.
    _baseYposition = Height();
}

void paletaDolna::OnCollisionExit(const Collision& collision) {
    // Enter adds an entry without looking for duplicates, so exit removes just one: an object
    // listed twice stays listed until its second exit.
    auto it = std::find(currentCollisions.begin(), currentCollisions.end(), Ref<GameObject>(collision.gameObject));
    if (it != currentCollisions.end()) currentCollisions.erase(it);
}

// A contact whose object has gone or been switched off no longer holds the
// pallet (no exit is reported for it).
bool paletaDolna::ForksAmongContacts() {
    std::erase_if(currentCollisions, [](const Ref<GameObject>& g) { return !g; });
    return std::any_of(currentCollisions.begin(), currentCollisions.end(), [](const Ref<GameObject>& g) {
        return g->activeInHierarchy() && g->CompareTag("Widlak");
    });
}

void paletaDolna::FixedUpdate() {
    // With no contacts at all _touching keeps its last value and the drop countdown stands still.
    if (currentCollisions.empty() || !_activated) return;
    _touching = ForksAmongContacts();
    if (!_touching && _picked && !_dropped) {
        // A regained fork contact refills the countdown below, so the contact must be missing
        // without a break. With a delay of 1, losing it for 0.7 s and touching again starts over
        // from 1.
        _delayBeforeActionCurrent -= Time::deltaTime();
        if (_delayBeforeActionCurrent <= 0) {
            _picked = false;
            _dropped = true;
            _baseYposition = Height();
            _delayBeforeActionCurrent = _delayBeforeAction;
            if (_pb) _pb->ReportToManager("DropPallet");
            Debug::Log("No touch, dropping");
        }
    } else if (_touching && _picked) {
        _delayBeforeActionCurrent = _delayBeforeAction;
    }
}

void paletaDolna::Update() {
    if (!_activated || _picked) return;
    if (!_touching) {
        // The forks let go during a pickup countdown: it is refilled and the reference height
        // taken again, so the next attempt starts from where the pallet now stands.
        if (_delayBeforeActionCurrent != _delayBeforeAction) {
            _delayBeforeActionCurrent = _delayBeforeAction;
            _baseYposition = Height();
        }
        return;
    }
    // Lifts up to 5 mm only pause the countdown, without refilling it. From a reference of 0.100,
    // a height of 0.104 waits and 0.110 counts; abs makes sinking count like rising.
    if (std::abs(Height() - _baseYposition) <= 0.005f) return;
    _delayBeforeActionCurrent -= Time::deltaTime();
    if (_delayBeforeActionCurrent > 0) return;
    _picked = true;
    _dropped = false;
    _delayBeforeActionCurrent = _delayBeforeAction;
    if (_isLootBox) {
        // A loot box goes straight to collection and is never reported as a picked up pallet.
        if (_pb) _pb->CollectMe();
    } else if (_pb) {
        _pb->ReportToManager("PickupPallet");
    }
    Debug::Log("Touch, picking up");
}
