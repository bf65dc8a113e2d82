/*
 * Each physics step either moves the pallet towards the current waypoint or, once close enough,
 * advances the index. The turn is handled afterwards with the waypoint looked up afresh, since the
 * index may just have changed.
 */
#include "level/movingPallet.h"

#include "platform/engine/Time.h"
#include "platform/math/Mathf.h"

REGISTER_COMPONENT(movingPallet);

void movingPallet::Reflect(TypeBuilder<movingPallet>& t) {
    t.field("_pmb", &movingPallet::_pmb);
    t.field("_currentWaypoint", &movingPallet::_currentWaypoint);
    t.field("speed", &movingPallet::speed);
}

namespace {
float HorizontalDistance(Vector3 a, Vector3 b) {
    Vector3 d = b - a;
    d.y = 0;
    return d.magnitude();
}
}  // namespace

Transform* movingPallet::CurrentWaypoint() const {
    // An index equal to the waypoint count is the normal resting state after the last one; the
    // null returned then ends FixedUpdate.
    if (!_pmb || _currentWaypoint < 0 || _currentWaypoint >= static_cast<int>(_pmb->_waypoints.size())) return nullptr;
    return _pmb->_waypoints[static_cast<size_t>(_currentWaypoint)].get();
}

void movingPallet::FixedUpdate() {
    if (!_pmb || _pmb->_waypoints.empty()) return;
    Transform* waypoint = CurrentWaypoint();
    if (!waypoint) return;
    Transform* self = transform();
    // Arrival ignores height, though the move itself follows all three axes. At 0.4 m the pallet
    // still moves and already turns; below 0.3 m it spends the step on advancing.
    if (HorizontalDistance(self->position(), waypoint->position()) < 0.3f) {
        ++_currentWaypoint;
    } else {
        self->SetPosition(Vector3::MoveTowards(self->position(), waypoint->position(), speed * Time::deltaTime()));
    }
    waypoint = CurrentWaypoint();
    if (!waypoint || HorizontalDistance(self->position(), waypoint->position()) >= 0.5f) return;
    Vector3 facing = waypoint->position() - self->position();
    facing.y = 0;
    // Directly above or below the waypoint no horizontal direction is left to look along, so the
    // rotation is kept.
    if (facing.sqrMagnitude() > 1e-8f) self->SetRotation(Quaternion::LookRotation(facing));
}
