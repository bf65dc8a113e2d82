/*
 * Works on three lists matched by index: pallet i in _pallets, its marker in
 * _palletsPickupLocations and its spot in _palletsDeliveryLocations. Start collects the pallets
 * and hangs the markers on them, so the other pallet operations need it to have run. A pickup
 * moves that pallet's marker onto its spot, a drop returns the undelivered markers to their
 * pallets, and deliver and undeliver flip the pallet's entry in _palletsDeliveryStatus. The
 * interface hears of this through LevelEvents, and nothing is emitted while _uiManager is null.
 */
#include "rodeo/RodeoLevelManager.h"

#include "level/DeliveryTrigger.h"
#include "level/palletBase.h"
#include "core/LevelEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"

REGISTER_COMPONENT(RodeoLevelManager);

void RodeoLevelManager::Reflect(TypeBuilder<RodeoLevelManager>& t) {
    using M = RodeoLevelManager;
    t.field("_palletsContainer", &M::_palletsContainer);
    t.field("_palletsPickupLocations", &M::_palletsPickupLocations);
    t.field("_palletsDeliveryLocations", &M::_palletsDeliveryLocations);
    t.field("_palletsDeliveryLocationsFolder", &M::_palletsDeliveryLocationsFolder);
    t.field("_finishLocation", &M::_finishLocation);
    t.field("_isBowling", &M::_isBowling);
    t.field("_isBasketball", &M::_isBasketball);
    t.field("_leadeboardID", &M::_leadeboardID);
    t.field("_timeForBestScore", &M::_timeForBestScore);
    t.field("_uiRootStart", &M::_uiRootStart);
    t.field("_pallets", &M::_pallets);
    // std::vector<bool> packs its flags and holds no real bool elements, so readers get a copy as
    // ints, 0 or 1 per pallet.
    t.readonly("_palletsDeliveryStatus", [](const M& m) {
        return std::vector<int>(m._palletsDeliveryStatus.begin(), m._palletsDeliveryStatus.end());
    });
    t.field("_uiManager", &M::_uiManager);
    t.op("PickupPallet", &M::PickupPallet);
    t.op("DropPallet", &M::DropPallet);
    t.op("DeliverPallet", &M::DeliverPallet);
    t.op("UndeliverPallet", &M::UndeliverPallet);
    t.op("UnmarkDeliveryLocationAsDeliveredReversed", &M::UnmarkDeliveryLocationAsDeliveredReversed);
    t.op("ShowFinishLocationReversed", &M::ShowFinishLocationReversed);
    t.op("AllPalletsDelivered", &M::AllPalletsDelivered);
    t.op("ShowDeliveryLocation", &M::ShowDeliveryLocation);
    t.op("ShowFinishLocation", &M::ShowFinishLocation);
    t.op("HideFinishLocation", &M::HideFinishLocation);
}

// Gives null for a null transform, so callers can pass MarkerOf's result unchecked and test just
// the animator.
Animator* RodeoLevelManager::AnimatorOf(Transform* t) {
    return t ? t->gameObject()->GetComponentInChildren<Animator>(true) : nullptr;
}

void RodeoLevelManager::SetAnimatorBool(Transform* t, const char* name, bool value) {
    if (Animator* a = AnimatorOf(t)) a->SetBool(name, value);
}

void RodeoLevelManager::Start() {
    if (_uiRootStart) _uiRootStart->SetActive(true);
    _uiManager = LevelEvents::FindInterface();
    _pallets.clear();
    if (_palletsContainer) {
        for (palletBase* p : _palletsContainer->gameObject()->GetComponentsInChildren<palletBase>(true)) _pallets.push_back(p);
    }
    // One flag per pallet, so an index from IndexOf is valid here too. Markers and spots may be
    // fewer and need their own bounds check.
    _palletsDeliveryStatus.assign(_pallets.size(), false);
    // Marker i goes to the i-th pallet found under the container, so the order of the pallets
    // there decides which marker and spot each one gets.
    for (size_t i = 0; i < _palletsPickupLocations.size() && i < _pallets.size(); ++i) {
        Transform* marker = MarkerOf(i);
        Transform* anchor = AnchorOf(i);
        if (!marker || !anchor) continue;
        // Hung on the first child though placed over the second: ShowDeliveryLocation later moves
        // a marker to the anchor if its parent isn't the anchor yet.
        marker->SetParent(_pallets[i]->transform()->GetChild(0));
        marker->SetPosition(anchor->position() + Vector3{0, 0.05f, 0});
    }
    for (const Ref<Transform>& spot : _palletsDeliveryLocations) {
        if (spot && spot->childCount() > 0) spot->GetChild(0)->gameObject()->SetActive(false);
    }
}

int RodeoLevelManager::IndexOf(const palletBase* pallet) const {
    for (size_t i = 0; i < _pallets.size(); ++i) {
        if (_pallets[i].get() == pallet) return static_cast<int>(i);
    }
    return -1;
}

Transform* RodeoLevelManager::MarkerOf(size_t index) const {
    return index < _palletsPickupLocations.size() ? _palletsPickupLocations[index].get() : nullptr;
}

// A pallet's second child is where its marker sits.
Transform* RodeoLevelManager::AnchorOf(size_t index) const {
    palletBase* pallet = index < _pallets.size() ? _pallets[index].get() : nullptr;
    return pallet && pallet->transform()->childCount() >= 2 ? pallet->transform()->GetChild(1) : nullptr;
}

// A pallet counts only on the spot with its own index: pallet 2 set down on spot 0 is refused, as
// is a null spot.
bool RodeoLevelManager::IsOwnSpot(size_t index, const DeliveryTrigger* spot) const {
    return spot && index < _palletsDeliveryLocations.size() && _palletsDeliveryLocations[index].get() == spot->transform();
}

void RodeoLevelManager::PointArrowAt(Transform* target) {
    if (_uiManager) LevelEvents::Get().arrowTargetChanged.Emit(target ? target->gameObject() : nullptr);
}

void RodeoLevelManager::PickupPallet(Ref<palletBase> _palletID) {
    int i = IndexOf(_palletID);
    if (i >= 0) ShowDeliveryLocation(i);
}

// First brings stray markers home to their pallets, then sends marker _ID to its spot. A negative
// _ID does just the first half.
void RodeoLevelManager::ShowDeliveryLocation(int _ID) {
    Debug::Log("Showing delivery location");
    for (size_t j = 0; j < _palletsPickupLocations.size(); ++j) {
        Transform* marker = MarkerOf(j);
        Transform* anchor = AnchorOf(j);
        Animator* a = AnimatorOf(marker);
        // After a switch from pallet 0 to pallet 1, marker 0 comes home here and marker 1 goes out
        // below. Whether a marker is delivered is read from its animator, not from
        // _palletsDeliveryStatus, so one without an animator is taken as undelivered.
        if (!marker || !anchor || marker->parent() == anchor || (a && a->GetBool("Delivered"))) continue;
        marker->gameObject()->SetActive(true);
        marker->SetParent(anchor);
        marker->SetPositionAndRotation(anchor->position() + Vector3{0, 0.05f, 0}, anchor->rotation());
        if (a) a->SetBool("FinalDestination", false);
    }
    if (_ID < 0) return;
    Transform* marker = MarkerOf(static_cast<size_t>(_ID));
    Transform* spot = static_cast<size_t>(_ID) < _palletsDeliveryLocations.size() ? _palletsDeliveryLocations[static_cast<size_t>(_ID)].get() : nullptr;
    if (!marker || !spot) return;
    marker->gameObject()->SetActive(true);
    marker->SetParent(spot);
    marker->SetPositionAndRotation(spot->position(), spot->rotation());
    // Set after the loop, which clears this flag on the markers it brings home.
    SetAnimatorBool(marker, "FinalDestination", true);
    PointArrowAt(marker);
}

// The argument is ignored: all undelivered markers go back, whichever pallet was dropped, and
// delivered ones keep their place.
void RodeoLevelManager::DropPallet(Ref<palletBase>) {
    for (size_t j = 0; j < _palletsPickupLocations.size(); ++j) {
        Transform* marker = MarkerOf(j);
        Transform* anchor = AnchorOf(j);
        Animator* a = AnimatorOf(marker);
        if (!marker || !anchor || (a && a->GetBool("Delivered"))) continue;
        Debug::Log("Not delivered setting pickup location back");
        if (a) a->SetBool("FinalDestination", false);
        marker->gameObject()->SetActive(true);
        marker->SetPositionAndRotation(anchor->position() + Vector3{0, 0.01f, 0}, anchor->rotation());
        marker->SetParent(anchor);
    }
}

void RodeoLevelManager::DeliverPallet(Ref<palletBase> _palletID, Ref<DeliveryTrigger> _deliveryPoint) {
    int i = IndexOf(_palletID);
    if (i < 0 || !IsOwnSpot(static_cast<size_t>(i), _deliveryPoint)) return;
    size_t index = static_cast<size_t>(i);
    // Has to be set before the AllPalletsDelivered test below, or the last pallet wouldn't end the
    // run.
    _palletsDeliveryStatus[index] = true;
    SetAnimatorBool(MarkerOf(index), "Delivered", true);
    if (_uiManager) LevelEvents::Get().palletDelivered.Emit();
    PointArrowAt(nullptr);
    // No finish line to park at: the last pallet ends the run.
    if (AllPalletsDelivered() && _uiManager) LevelEvents::Get().levelEnded.Emit();
}

// Makes the same test as DeliverPallet. The marker isn't moved here, but with Delivered cleared
// the next DropPallet can take it home; until then the arrow points at it.
void RodeoLevelManager::UndeliverPallet(Ref<palletBase> _palletID, Ref<DeliveryTrigger> _deliveryPoint) {
    int i = IndexOf(_palletID);
    if (i < 0 || !IsOwnSpot(static_cast<size_t>(i), _deliveryPoint)) return;
    size_t index = static_cast<size_t>(i);
    _palletsDeliveryStatus[index] = false;
    SetAnimatorBool(MarkerOf(index), "Delivered", false);
    PointArrowAt(MarkerOf(index));
    if (_uiManager) LevelEvents::Get().palletWithdrawn.Emit();
    HideFinishLocation();
}

void RodeoLevelManager::UnmarkDeliveryLocationAsDeliveredReversed() {
    Transform* first = _palletsDeliveryLocations.empty() ? nullptr : _palletsDeliveryLocations[0].get();
    if (!first) return;
    if (DeliveryTrigger* zone = first->gameObject()->GetComponent<DeliveryTrigger>()) zone->ResetThisTrigger();
    if (Animator* a = AnimatorOf(first)) {
        a->SetBool("Delivered", false);
        a->SetBool("FinalDestination", true);
    }
}

void RodeoLevelManager::ShowFinishLocationReversed() {
    // Tested first, so the first spot isn't hidden while pallets are still due.
    if (!AllPalletsDelivered()) return;
    if (!_palletsDeliveryLocations.empty() && _palletsDeliveryLocations[0]) _palletsDeliveryLocations[0]->gameObject()->SetActive(false);
    ShowFinishLocation();
}

// With no pallets at all the loop finds nothing undelivered and the answer is true.
bool RodeoLevelManager::AllPalletsDelivered() const {
    for (bool delivered : _palletsDeliveryStatus) {
        if (!delivered) return false;
    }
    return true;
}

void RodeoLevelManager::ShowFinishLocation() {
    if (!_finishLocation) {
        Debug::Log("Please set finish location in Level Manager!");
        return;
    }
    _finishLocation->gameObject()->SetActive(true);
    PointArrowAt(_finishLocation);
    if (_uiManager) LevelEvents::Get().hintShown.Emit(Loc::Get("ParkTheForkliftLabel"));
}

// A level may have no finish: this then only logs, so UndeliverPallet can call it without a check.
void RodeoLevelManager::HideFinishLocation() {
    if (!_finishLocation) {
        Debug::Log("Please set finish location in Level Manager!");
        return;
    }
    _finishLocation->gameObject()->SetActive(false);
}
