/*
 * Lists pallets as they touch the rollers and pushes them each physics step. PalletBodyOf decides
 * what counts, on entry and exit alike, so the list stays balanced.
 */
#include "props/TransmissionRoller.h"

#include <algorithm>
#include <set>

#include "level/paletaDolna.h"
#include "platform/physics/Rigidbody.h"

REGISTER_COMPONENT(TransmissionRoller);

void TransmissionRoller::Reflect(TypeBuilder<TransmissionRoller>& t) {
    t.field("_forceToApply", &TransmissionRoller::_forceToApply);
    t.field("_maxSpeed", &TransmissionRoller::_maxSpeed);
    t.field("currentCollisions", &TransmissionRoller::currentCollisions);
}

GameObject* TransmissionRoller::PalletBodyOf(const Collision& collision) {
    if (!collision.rigidbody) return nullptr;
    GameObject* body = collision.rigidbody->gameObject();
    return body->GetComponent<paletaDolna>() ? body : nullptr;
}

void TransmissionRoller::OnCollisionEnter(const Collision& collision) {
    // One entry per contact, so a pallet touching with two boards stays listed until both have
    // left.
    if (GameObject* pallet = PalletBodyOf(collision)) currentCollisions.push_back(pallet);
}

void TransmissionRoller::OnCollisionExit(const Collision& collision) {
    GameObject* pallet = PalletBodyOf(collision);
    auto it = std::find(currentCollisions.begin(), currentCollisions.end(), Ref<GameObject>(pallet));
    // The null test keeps the exit of something that isn't a pallet from erasing an entry.
    if (pallet && it != currentCollisions.end()) currentCollisions.erase(it);
}

// A pallet touching with several boards is pushed once a step.
void TransmissionRoller::FixedUpdate() {
    std::set<GameObject*> pushed;
    for (const Ref<GameObject>& entry : currentCollisions) {
        if (!entry || !pushed.insert(entry.get()).second) continue;
        // Relies on PalletBodyOf having listed only objects that carry a `paletaDolna`.
        Rigidbody* body = entry->GetComponent<paletaDolna>()->_PalletRb;
        // A limit of 4 ends the push at 2 units a second.
        if (body && body->velocity().sqrMagnitude() < _maxSpeed) body->AddForce(_forceToApply, ForceMode::Force);
    }
}
