// A path of waypoints that moving pallets follow. The loop, ping-pong and
// wait settings belong to the path; the movers go through the points once.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

class PalletMoverBase : public Behaviour {
    COMPONENT(PalletMoverBase)
public:
    std::vector<Ref<Transform>> _waypoints;
    Ref<GameObject> _palletsContainer;
    bool _loop = false;
    bool _pingpong = false;
    float _waitTimeAtEachPoint = 0;
};
