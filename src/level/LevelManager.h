// The task of a delivery level: the pallets, the marker that shows which
// pallet to pick up and where it goes, the delivery zones, the training
// checkpoints and the finish. Records deliveries, reveals the finish when
// the task is done, applies the difficulty, and reports every step to the
// in-level interface. Lives on the object named "LevelManager".
#pragma once
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

class DeliveryTrigger;
class checkpoint;
class palletBase;

class LevelManager : public Behaviour {
    COMPONENT(LevelManager)
public:
    Ref<GameObject> _palletsContainer;
    std::vector<Ref<GameObject>> _palletsPickupLocations;    // the markers, one per pallet
    std::vector<Ref<GameObject>> _palletsDeliveryLocations;  // the delivery zones, one per pallet
    Ref<GameObject> _palletsDeliveryLocationsFolder;
    Ref<GameObject> _finishLocation;
    std::vector<Ref<checkpoint>> _Checkpoints;
    Ref<GameObject> _lootbox;
    Ref<GameObject> _uiRootStart;
    std::vector<Ref<GameObject>> _easyModeToHide;
    Ref<GameObject> _hardModeToShow;
    Ref<GameObject> _snow;
    bool _ReversedMode = false;
    bool _SandboxMode = false;
    bool _RandomMode = false;
    bool _thisIsTraining = false;
    bool _thisIsPalletsTraining = false;
    bool _thisIsChallengesTrainingFork = false;
    bool _thisIsChallengesTrainingTime = false;
    bool _thisIsChallengesTrainingCrashes = false;
    float _forkCollectTimeHardChallenge = 30;
    float _finishInTimeEasyChallenge = 120;
    float _finishInTimeHardChallenge = 15;
    float _experienceForFinishing = 0;

    // Run-time state.
    std::vector<Ref<palletBase>> _pallets;
    std::vector<bool> _palletsDeliveryStatus;
    int _currentCheckpoint = -1;
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start

    void Start() override;

    void PickupPallet(Ref<palletBase> pallet);
    void DropPallet(Ref<palletBase> pallet);
    void DeliverPallet(Ref<palletBase> pallet, Ref<DeliveryTrigger> zone);
    void UndeliverPallet(Ref<palletBase> pallet, Ref<DeliveryTrigger> zone);
    void CollectCheckpoint(Ref<GameObject> checkpointObject);
    void CollectLootboxOnThisLevel();
    void ShowFinishLocation();
    void HideFinishLocation();
    void ShowFinishLocationReversed();
    void UnmarkDeliveryLocationAsDeliveredReversed();
    bool AllPalletsDelivered() const;
    void ShowDeliveryLocation(int index);
    void ShowNextCheckpoint();

    bool IsTrainingLevel() const;

private:
    int IndexOf(const palletBase* pallet) const;
    GameObject* MarkerOf(size_t index) const;
    // Delivery location 0: the one destination of every pallet in reversed mode.
    GameObject* CommonDestination() const;
    bool IsOwnZone(size_t index, const DeliveryTrigger* zone) const;
    // The marker's or the zone's animation controller, somewhere below it.
    static Animator* AnimatorOf(GameObject* go);
    static void SetAnimatorBool(GameObject* go, const char* name, bool value);
    void PlaceMarkerOnPallet(size_t index, float raise);
    void ApplyDifficulty();
    void PointArrowAt(GameObject* target);
};
