// The pallet bookkeeping of a rodeo level: every pallet to its own delivery
// spot while people walk about. Offers the delivery level manager's pallet
// operations under the same names, so pallets and zones work with either.
// The run is won as soon as the last pallet is delivered; the basketball and
// bowling levels are rodeo levels too, told apart by two flags. Lives on
// the object named "RodeoLevelManager".
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;
class DeliveryTrigger;
class GameObject;
class Transform;
class palletBase;

class RodeoLevelManager : public Behaviour {
    COMPONENT(RodeoLevelManager)
public:
    Ref<Transform> _palletsContainer;
    std::vector<Ref<Transform>> _palletsPickupLocations;    // the markers, one per pallet
    std::vector<Ref<Transform>> _palletsDeliveryLocations;  // the delivery spots, one per pallet
    Ref<Transform> _palletsDeliveryLocationsFolder;
    Ref<Transform> _finishLocation;
    bool _isBowling = false;
    bool _isBasketball = false;
    int _leadeboardID = 1;          // the rodeo leaderboard and task text of the level, 1 to 5
    float _timeForBestScore = 60;   // seconds of a run that earns the full time bonus
    Ref<GameObject> _uiRootStart;

    // Run-time state.
    std::vector<Ref<palletBase>> _pallets;
    std::vector<bool> _palletsDeliveryStatus;
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start

    void Start() override;

    void PickupPallet(Ref<palletBase> _palletID);
    void DropPallet(Ref<palletBase> _palletID);
    void DeliverPallet(Ref<palletBase> _palletID, Ref<DeliveryTrigger> _deliveryPoint);
    void UndeliverPallet(Ref<palletBase> _palletID, Ref<DeliveryTrigger> _deliveryPoint);
    void UnmarkDeliveryLocationAsDeliveredReversed();
    void ShowFinishLocationReversed();
    bool AllPalletsDelivered() const;
    void ShowDeliveryLocation(int _ID);
    void ShowFinishLocation();
    void HideFinishLocation();

private:
    int IndexOf(const palletBase* pallet) const;
    Transform* MarkerOf(size_t index) const;
    Transform* AnchorOf(size_t index) const;
    bool IsOwnSpot(size_t index, const DeliveryTrigger* spot) const;
    static Animator* AnimatorOf(Transform* t);
    static void SetAnimatorBool(Transform* t, const char* name, bool value);
    void PointArrowAt(Transform* target);
};
