#include "autopilot/SeasonalPilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "forklift/Forklift_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace {
// The finish box reaches this far either way along the forklift; a finish
// counts once the box overlaps it by a few centimetres.
constexpr float kBoxHalfDepth = 0.45f, kOverlap = 0.15f;
}  // namespace

bool SeasonalPilot::Passable(const Collider& collider) {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        if (t->gameObject()->name() == "Nutcracker") return true;
    }
    return false;
}

std::vector<RouteGoal> SeasonalPilot::ParkingStands(const FloorGrid& grid, const Bounds& area, float boxAlong) {
    RoutePlanner planner(grid);
    std::vector<RouteGoal> stands;
    const Vector3 lo = area.min(), hi = area.max();
    const float reach = kBoxHalfDepth - kOverlap;
    for (float yaw : {0.0f, 90.0f, 180.0f, -90.0f}) {
        for (float x = lo.x - 1.0f; x <= hi.x + 1.0f; x += 0.1f) {
            for (float z = lo.z - 1.0f; z <= hi.z + 1.0f; z += 0.1f) {
                const Pose p{x, z, yaw};
                const Pose box = p.Offset(boxAlong, 0);
                if (box.x < lo.x - reach || box.x > hi.x + reach || box.z < lo.z - reach || box.z > hi.z + reach) continue;
                if (planner.Fits(p, Footprint::Forklift(), RoutePlanner::Settings{}.margin)) stands.push_back({p, 0.15f, 6});
            }
        }
    }
    // The ones with their box deepest in the finish first.
    auto depth = [&](const RouteGoal& g) {
        const Pose box = g.pose.Offset(boxAlong, 0);
        return std::max(std::fabs(box.x - area.center.x) - area.extents.x, std::fabs(box.z - area.center.z) - area.extents.z);
    };
    std::sort(stands.begin(), stands.end(), [&](const RouteGoal& a, const RouteGoal& b) { return depth(a) < depth(b); });
    if (stands.size() > 12) stands.resize(12);
    return stands;
}

Coroutine SeasonalPilot::Park(Autopilot& pilot, GameObject& finish) {
    const Bounds area = LevelSurvey::Area(finish);
    pilot.survey_.grid().ComputeClearance({}, true);
    // Where the forklift's finish box sits.
    float boxAlong = -0.2f;
    Transform& body = *pilot.survey_.forklift()->transform();
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->gameObject()->CompareTag("FinishCollider")) boxAlong = body.InverseTransformPoint(c->bounds().center).z;
    }
    std::vector<RouteGoal> stands = ParkingStands(pilot.survey_.grid(), area, boxAlong);
    if (stands.empty()) stands.push_back({{area.center.x, area.center.z, 0}, 0.4f, 180});
    co_await pilot.Travel(stands, Footprint::Forklift(), std::vector<int>(), 1.7f);
    co_await pilot.StopRolling();
}
