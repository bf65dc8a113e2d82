#include "autopilot/SeasonalPilot.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

bool SeasonalPilot::Passable(const Collider& collider) {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        if (t->gameObject()->name() == "Nutcracker") return true;
    }
    return false;
}
