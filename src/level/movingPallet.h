// Carries a pallet along a path of waypoints, one physics step at a time.
// After the last waypoint it stays where it is.
#pragma once
#include "level/PalletMoverBase.h"

class movingPallet : public Behaviour {
    COMPONENT(movingPallet)
public:
    Ref<PalletMoverBase> _pmb;
    int _currentWaypoint = 0;
    float speed = 1;

    void FixedUpdate() override;

private:
    Transform* CurrentWaypoint() const;
};
