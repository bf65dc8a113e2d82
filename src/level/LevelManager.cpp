/*
 * Runs the task of a level by keeping three lists in step: pallet, marker and delivery zone share
 * one index. Start builds the pallet list and the delivery flags, and the other calls look a
 * pallet up there. A pickup sends its marker to the zone, a drop brings it back, and a delivery
 * sets the flag and, in normal mode, reveals the finish once all flags are set. Reversed mode
 * sends every pallet to zone 0 and leaves the finish to a separate call. Training walks a list of
 * checkpoints to the same finish.
 */
#include "level/LevelManager.h"

#include "core/PlayerDataManager.h"
#include "level/DeliveryTrigger.h"
#include "level/checkpoint.h"
#include "level/palletBase.h"
#include "core/LevelEvents.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"

REGISTER_COMPONENT(LevelManager);

void LevelManager::Reflect(TypeBuilder<LevelManager>& t) {
    t.field("_palletsContainer", &LevelManager::_palletsContainer);
    t.field("_palletsPickupLocations", &LevelManager::_palletsPickupLocations);
    t.field("_palletsDeliveryLocations", &LevelManager::_palletsDeliveryLocations);
    t.field("_palletsDeliveryLocationsFolder", &LevelManager::_palletsDeliveryLocationsFolder);
    t.field("_finishLocation", &LevelManager::_finishLocation);
    t.field("_Checkpoints", &LevelManager::_Checkpoints);
    t.field("_lootbox", &LevelManager::_lootbox);
    t.field("_uiRootStart", &LevelManager::_uiRootStart);
    t.field("_easyModeToHide", &LevelManager::_easyModeToHide);
    t.field("_hardModeToShow", &LevelManager::_hardModeToShow);
    t.field("_snow", &LevelManager::_snow);
    t.field("_ReversedMode", &LevelManager::_ReversedMode);
    t.field("_SandboxMode", &LevelManager::_SandboxMode);
    t.field("_RandomMode", &LevelManager::_RandomMode);
    t.field("_thisIsTraining", &LevelManager::_thisIsTraining);
    t.field("_thisIsPalletsTraining", &LevelManager::_thisIsPalletsTraining);
    t.field("_thisIsChallengesTrainingFork", &LevelManager::_thisIsChallengesTrainingFork);
    t.field("_thisIsChallengesTrainingTime", &LevelManager::_thisIsChallengesTrainingTime);
    t.field("_thisIsChallengesTrainingCrashes", &LevelManager::_thisIsChallengesTrainingCrashes);
    t.field("_forkCollectTimeHardChallenge", &LevelManager::_forkCollectTimeHardChallenge);
    t.field("_finishInTimeEasyChallenge", &LevelManager::_finishInTimeEasyChallenge);
    t.field("_finishInTimeHardChallenge", &LevelManager::_finishInTimeHardChallenge);
    t.field("_experienceForFinishing", &LevelManager::_experienceForFinishing);
    t.field("_pallets", &LevelManager::_pallets);
    // Read-only, because the flags must stay as long as _pallets. They are copied out as ints, so
    // {true, false} reads as {1, 0}.
    t.readonly("_palletsDeliveryStatus", [](const LevelManager& m) {
        return std::vector<int>(m._palletsDeliveryStatus.begin(), m._palletsDeliveryStatus.end());
    });
    t.field("_currentCheckpoint", &LevelManager::_currentCheckpoint);
    t.field("_uiManager", &LevelManager::_uiManager);
    t.op("PickupPallet", &LevelManager::PickupPallet);
    t.op("DropPallet", &LevelManager::DropPallet);
    t.op("DeliverPallet", &LevelManager::DeliverPallet);
    t.op("UndeliverPallet", &LevelManager::UndeliverPallet);
    t.op("CollectCheckpoint", &LevelManager::CollectCheckpoint);
    t.op("CollectLootboxOnThisLevel", &LevelManager::CollectLootboxOnThisLevel);
    t.op("ShowFinishLocation", &LevelManager::ShowFinishLocation);
    t.op("HideFinishLocation", &LevelManager::HideFinishLocation);
    t.op("ShowFinishLocationReversed", &LevelManager::ShowFinishLocationReversed);
    t.op("UnmarkDeliveryLocationAsDeliveredReversed", &LevelManager::UnmarkDeliveryLocationAsDeliveredReversed);
    t.op("AllPalletsDelivered", &LevelManager::AllPalletsDelivered);
    t.op("ShowDeliveryLocation", &LevelManager::ShowDeliveryLocation);
    t.op("ShowNextCheckpoint", &LevelManager::ShowNextCheckpoint);
}

// Any of the five flags keeps Start from hiding the finish, but only _thisIsTraining also starts
// the checkpoint sequence.
bool LevelManager::IsTrainingLevel() const {
    return _thisIsTraining || _thisIsPalletsTraining || _thisIsChallengesTrainingFork || _thisIsChallengesTrainingTime ||
           _thisIsChallengesTrainingCrashes;
}

// A null object gives a null animator, which lets callers pass markers and zones on without
// testing them first.
Animator* LevelManager::AnimatorOf(GameObject* go) { return go ? go->GetComponentInChildren<Animator>(true) : nullptr; }

void LevelManager::SetAnimatorBool(GameObject* go, const char* name, bool value) {
    if (Animator* a = AnimatorOf(go)) a->SetBool(name, value);
}

// The order matters: the interface is looked up before the first checkpoint is shown, because
// PointArrowAt stays silent without it, and the pallets are collected before the flags and markers
// that are indexed by them.
void LevelManager::Start() {
    if (_uiRootStart) _uiRootStart->SetActive(true);
    if (!IsTrainingLevel() && _finishLocation) _finishLocation->SetActive(false);
    if (_snow && QualitySettings::GetQualityLevel() <= 1) _snow->SetActive(false);
    _uiManager = LevelEvents::FindInterface();
    _pallets.clear();
    if (_palletsContainer) {
        for (palletBase* p : _palletsContainer->GetComponentsInChildren<palletBase>(true)) _pallets.push_back(p);
    }
    // One flag per pallet, all cleared, so an index from IndexOf fits both lists.
    _palletsDeliveryStatus.assign(_pallets.size(), false);
    // Stops at the shorter list, which is the range check PlaceMarkerOnPallet relies on.
    for (size_t i = 0; i < _palletsPickupLocations.size() && i < _pallets.size(); ++i) PlaceMarkerOnPallet(i, 0.05f);
    for (size_t i = 0; i < _palletsDeliveryLocations.size(); ++i) {
        GameObject* zone = _palletsDeliveryLocations[i];
        Transform* first = zone && zone->transform()->childCount() > 0 ? zone->transform()->GetChild(0) : nullptr;
        // Reversed mode turns on the first child of zone 0 alone and leaves the other zones as
        // they were set up; normal mode hides the first child of every zone.
        if (_ReversedMode && i == 0 && first) {
            first->gameObject()->SetActive(true);
            SetAnimatorBool(zone, "FinalDestination", true);
        } else if (!_ReversedMode && first) {
            first->gameObject()->SetActive(false);
        }
    }
    ApplyDifficulty();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    // A progress of 1 is what CollectLootboxOnThisLevel stores, so a box already collected does
    // not appear again.
    if (_lootbox && profile && profile->GetLevelLootPalletProgress(profile->GetLevelId()) >= 1) _lootbox->SetActive(false);
    if (_thisIsTraining) {
        // ShowNextCheckpoint counts up before it looks, so -1 makes checkpoint 0 the first one
        // shown.
        _currentCheckpoint = -1;
        ShowNextCheckpoint();
    }
}

// Without a profile the difficulty counts as 0. Values other than 0, 1 and 2 change nothing.
void LevelManager::ApplyDifficulty() {
    PlayerDataManager* profile = PlayerDataManager::Instance();
    int difficulty = profile ? profile->GetPlayerSettings(9) : 0;
    if (difficulty == 2) {
        for (const Ref<GameObject>& go : _easyModeToHide) {
            if (go) go->SetActive(false);
        }
    } else if (difficulty == 0 || difficulty == 1) {
        if (_hardModeToShow) _hardModeToShow->SetActive(difficulty == 1);
        // Replaces whatever easy time the level was given: a hard time of 15 makes it 30, even
        // where the field held 120. Difficulty 2 keeps the level's own value.
        _finishInTimeEasyChallenge = 2 * _finishInTimeHardChallenge;
    }
}

// The marker sits on the pallet's second child, attached to its first.
void LevelManager::PlaceMarkerOnPallet(size_t i, float raise) {
    GameObject* marker = _palletsPickupLocations[i];
    palletBase* pallet = _pallets[i];
    if (!marker || !pallet || pallet->transform()->childCount() < 2) return;
    Transform* holder = pallet->transform()->GetChild(0);
    Transform* place = pallet->transform()->GetChild(1);
    marker->transform()->SetParent(holder);
    marker->transform()->SetPositionAndRotation(place->position() + Vector3{0, raise, 0}, pallet->transform()->rotation());
}

// Gives -1 for a pallet that Start did not find in the container. Callers must test for that
// before converting to size_t, where -1 would become a huge index.
int LevelManager::IndexOf(const palletBase* pallet) const {
    for (size_t i = 0; i < _pallets.size(); ++i) {
        if (_pallets[i].get() == pallet) return static_cast<int>(i);
    }
    return -1;
}

// Null is a valid target: DeliverPallet passes it when the delivered pallet leaves nothing to
// point at.
void LevelManager::PointArrowAt(GameObject* target) {
    if (_uiManager) LevelEvents::Get().arrowTargetChanged.Emit(target);
}

void LevelManager::PickupPallet(Ref<palletBase> pallet) {
    int i = IndexOf(pallet);
    if (i >= 0) ShowDeliveryLocation(i);
}

// Works in two passes: first every undelivered marker goes home to its pallet, then the chosen one
// moves on to its destination. If pallet 0 was carried and pallet 1 is picked up next, marker 0
// returns from zone 0 to pallet 0 and marker 1 goes to zone 1.
void LevelManager::ShowDeliveryLocation(int index) {
    Debug::Log("Showing delivery location");
    if (index < 0 || index >= static_cast<int>(_pallets.size())) return;
    for (size_t j = 0; j < _palletsPickupLocations.size() && j < _pallets.size(); ++j) {
        GameObject* marker = _palletsPickupLocations[j];
        palletBase* pallet = _pallets[j];
        if (!marker || !pallet || pallet->transform()->childCount() < 2) continue;
        Transform* place = pallet->transform()->GetChild(1);
        Animator* a = AnimatorOf(marker);
        // Skips markers that are already home and those whose pallet is delivered. Start attaches
        // markers to the first child, not to this second one, so the first pickup still moves
        // them. A marker without an animator counts as undelivered.
        if (marker->transform()->parent() == place || (a && a->GetBool("Delivered"))) continue;
        if (_ReversedMode && pallet->gameObject()->activeSelf()) pallet->StopDeliveringMe();
        marker->SetActive(true);
        marker->transform()->SetParent(place);
        marker->transform()->SetPositionAndRotation(place->position() + Vector3{0, 0.05f, 0}, place->rotation());
        if (a) a->SetBool("FinalDestination", false);
    }
    GameObject* marker = MarkerOf(static_cast<size_t>(index));
    if (!_ReversedMode) {
        GameObject* zone = static_cast<size_t>(index) < _palletsDeliveryLocations.size() ? _palletsDeliveryLocations[index].get() : nullptr;
        if (!marker || !zone) return;
        marker->SetActive(true);
        marker->transform()->SetParent(zone->transform());
        marker->transform()->SetPositionAndRotation(zone->transform()->position(), zone->transform()->rotation());
        SetAnimatorBool(marker, "FinalDestination", true);
        PointArrowAt(marker);
        return;
    }
    // In reversed mode the pallet's own marker is hidden and taken off the pallet, and zone 0
    // itself becomes the highlighted target.
    GameObject* common = CommonDestination();
    if (marker) {
        marker->SetActive(false);
        marker->transform()->SetParent(_palletsDeliveryLocationsFolder ? _palletsDeliveryLocationsFolder->transform() : nullptr);
    }
    SetAnimatorBool(common, "FinalDestination", true);
    PointArrowAt(common);
}

// Ignores which pallet was dropped and resets the markers of all undelivered ones. A delivered
// pallet's marker stays where it is.
void LevelManager::DropPallet(Ref<palletBase>) {
    for (size_t i = 0; i < _palletsPickupLocations.size() && i < _pallets.size(); ++i) {
        GameObject* marker = _palletsPickupLocations[i];
        palletBase* pallet = _pallets[i];
        Animator* a = AnimatorOf(marker);
        if (!marker || !pallet || (a && a->GetBool("Delivered")) || pallet->transform()->childCount() < 2) continue;
        Debug::Log("Not delivered setting pickup location back");
        if (a) a->SetBool("FinalDestination", false);
        marker->SetActive(true);
        Transform* place = pallet->transform()->GetChild(1);
        marker->transform()->SetPositionAndRotation(place->position() + Vector3{0, 0.01f, 0}, place->rotation());
        marker->transform()->SetParent(place);
    }
}

// There may be fewer markers than pallets, so an index that is valid for _pallets can still give
// null here.
GameObject* LevelManager::MarkerOf(size_t index) const {
    return index < _palletsPickupLocations.size() ? _palletsPickupLocations[index].get() : nullptr;
}

GameObject* LevelManager::CommonDestination() const {
    return _palletsDeliveryLocations.empty() ? nullptr : _palletsDeliveryLocations[0].get();
}

// Compares game objects, so the trigger has to sit on the very object listed as the zone, not on a
// child of it.
bool LevelManager::IsOwnZone(size_t index, const DeliveryTrigger* zone) const {
    return zone && index < _palletsDeliveryLocations.size() && _palletsDeliveryLocations[index].get() == zone->gameObject();
}

// In normal mode a pallet put into another pallet's zone is ignored.
void LevelManager::DeliverPallet(Ref<palletBase> pallet, Ref<DeliveryTrigger> zone) {
    int i = IndexOf(pallet);
    if (i < 0 || (!_ReversedMode && !IsOwnZone(static_cast<size_t>(i), zone))) return;
    size_t index = static_cast<size_t>(i);
    // Must be set before AllPalletsDelivered is asked: with flags {true, true, false}, delivering
    // pallet 2 completes the set and shows the finish in this same call.
    _palletsDeliveryStatus[index] = true;
    if (!_ReversedMode) {
        SetAnimatorBool(MarkerOf(index), "Delivered", true);
        if (_uiManager) LevelEvents::Get().palletDelivered.Emit();
        // Clear the arrow before the finish is shown, because ShowFinishLocation points it at the
        // finish and clearing it afterwards would undo that.
        PointArrowAt(nullptr);
        if (AllPalletsDelivered()) ShowFinishLocation();
        return;
    }
    // Any zone counts; the pallet vanishes and the finish waits for the end of it.
    SetAnimatorBool(CommonDestination(), "Delivered", true);
    if (GameObject* marker = MarkerOf(index)) marker->SetActive(false);
    PointArrowAt(nullptr);
    pallet->DeliverMe();
    if (_uiManager) LevelEvents::Get().palletDelivered.Emit();
}

// Undoes DeliverPallet under the same zone rule: the flag is cleared, the arrow returns to the
// marker and the finish is hidden again, since one open pallet is enough to keep the level
// unfinished.
void LevelManager::UndeliverPallet(Ref<palletBase> pallet, Ref<DeliveryTrigger> zone) {
    int i = IndexOf(pallet);
    if (i < 0 || (!_ReversedMode && !IsOwnZone(static_cast<size_t>(i), zone))) return;
    size_t index = static_cast<size_t>(i);
    GameObject* marker = MarkerOf(index);
    if (_ReversedMode) {
        pallet->StopDeliveringMe();
        if (marker) marker->SetActive(true);
    }
    _palletsDeliveryStatus[index] = false;
    if (_ReversedMode) {
        UnmarkDeliveryLocationAsDeliveredReversed();
    } else {
        SetAnimatorBool(marker, "Delivered", false);
    }
    PointArrowAt(marker);
    if (_uiManager) LevelEvents::Get().palletWithdrawn.Emit();
    HideFinishLocation();
}

// Resets the shared zone for another delivery. The trigger is looked up on the zone object itself,
// the animator anywhere below it.
void LevelManager::UnmarkDeliveryLocationAsDeliveredReversed() {
    GameObject* common = CommonDestination();
    if (!common) return;
    if (DeliveryTrigger* zone = common->GetComponent<DeliveryTrigger>()) zone->ResetThisTrigger();
    if (Animator* a = AnimatorOf(common)) {
        a->SetBool("Delivered", false);
        a->SetBool("FinalDestination", true);
    }
}

// Does nothing while a pallet is still open, so it can be called after each delivery. The shared
// zone is switched off before the arrow moves on to the finish.
void LevelManager::ShowFinishLocationReversed() {
    if (!AllPalletsDelivered()) return;
    if (GameObject* common = CommonDestination()) common->SetActive(false);
    ShowFinishLocation();
}

// An empty list counts as done, so a level without pallets gives true.
bool LevelManager::AllPalletsDelivered() const {
    for (bool delivered : _palletsDeliveryStatus) {
        if (!delivered) return false;
    }
    return true;
}

// Shared last step of normal deliveries, reversed deliveries and checkpoint training. Without a
// finish object it only logs, and neither arrow nor hint changes.
void LevelManager::ShowFinishLocation() {
    if (!_finishLocation) {
        Debug::Log("Please set finish location in Level Manager!");
        return;
    }
    _finishLocation->SetActive(true);
    PointArrowAt(_finishLocation);
    if (_uiManager) LevelEvents::Get().hintShown.Emit(Loc::Get("ParkTheForkliftLabel"));
}

void LevelManager::HideFinishLocation() {
    if (!_finishLocation) {
        Debug::Log("Please set finish location in Level Manager!");
        return;
    }
    _finishLocation->SetActive(false);
}

// With two checkpoints the index runs from -1 to 0, 1 and then 2, which is past the end and shows
// the finish. An empty list goes straight to the finish.
void LevelManager::ShowNextCheckpoint() {
    ++_currentCheckpoint;
    if (_currentCheckpoint >= static_cast<int>(_Checkpoints.size())) {
        ShowFinishLocation();
        return;
    }
    checkpoint* next = _Checkpoints[static_cast<size_t>(_currentCheckpoint)];
    // An empty entry still uses up its index; nothing is shown for it and the arrow keeps its
    // target until the next call.
    if (!next) return;
    next->gameObject()->SetActive(true);
    next->ActivateThisCheckpoint();
    PointArrowAt(next->gameObject());
}

// The argument is not used: whichever checkpoint is current counts as collected. It has to be told
// before ShowNextCheckpoint advances the index, and the range check covers calls before the first
// checkpoint and after the last.
void LevelManager::CollectCheckpoint(Ref<GameObject>) {
    if (_currentCheckpoint >= 0 && _currentCheckpoint < static_cast<int>(_Checkpoints.size())) {
        if (checkpoint* current = _Checkpoints[static_cast<size_t>(_currentCheckpoint)]) current->CollectCheckpoint();
    }
    if (_uiManager) LevelEvents::Get().checkpointCollected.Emit();
    ShowNextCheckpoint();
    if (_uiManager) LevelEvents::Get().checkpointChimed.Emit();
}

// Without a profile nothing is recorded. The box itself is not hidden here; the stored 1 makes
// Start hide it the next time the level runs.
void LevelManager::CollectLootboxOnThisLevel() {
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (!profile) return;
    int level = profile->GetLevelId();
    profile->ChangeLevelLootPalletProgress(level, 1);
    Debug::Log("Collectiong lootbox for level " + std::to_string(level) + ", lootbox status: " +
               std::to_string(profile->GetLevelLootPalletProgress(level)));
}
