/*
 * Parks the forklift with its finish box over a finish area, and plays a sandbox level by driving
 * up to its pieces and then leaving through the pause menu. Parking first computes the grid's
 * clearance, then samples poses that put the box over the area and hands the best of them to the
 * pilot as goals. The sandbox tour visits its stops one by one, taps three buttons in turn, and
 * keeps time and crashes in a file-level record. That record outlives the coroutine, so the result
 * can be filled in from it afterwards, once.
 */
#include "autopilot/SeasonalPilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutoplayResult.h"
#include "forklift/Forklift_Controller.h"
#include "level/LevelManager.h"
#include "level_ui/UIManager.h"
#include "platform/ui/UIButton.h"
#include "rodeo/Basketball.h"
#include "rodeo/BowlingPin.h"
#include "seasonal/SnowBall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "level/palletBase.h"
#include "platform/physics/Collider.h"

namespace {
// The finish box reaches this far either way along the forklift; a finish
// counts once the box overlaps it by a few centimetres.
constexpr float kBoxHalfDepth = 0.45f, kOverlap = 0.15f;

// How the last sandbox run stood when the forklift left it.
struct LeftSandbox {
    // Set only after the last tap of a tour that reached at least one stop; until then the record
    // is not read.
    bool left = false;
    float time = 0;
    int crashes = 0;
} leftSandbox;

// A button of the in-level interface by its name and that of its panel, when on screen.
GameObject* Button(const char* panel, const char* name) {
    GameObject* root = GameObject::Find("UI Root");
    if (!root) return nullptr;
    for (UIButton* button : root->GetComponentsInChildren<UIButton>()) {
        GameObject* go = button->gameObject();
        if (go->name() != name) continue;
        // The climb starts at the button itself and goes through all its parents, so the panel may
        // be any number of levels above it.
        for (Transform* t = go->transform(); t; t = t->parent()) {
            if (t->gameObject()->name() == panel) return go;
        }
    }
    return nullptr;
}
}  // namespace

bool SeasonalPilot::Passable(const Collider& collider) {
    // The name may sit on a parent of the collider's object, so the whole chain is searched.
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        if (t->gameObject()->name() == "Nutcracker") return true;
    }
    return false;
}

// Needs the grid's clearance computed beforehand, since the fit test reads it. May return an empty
// list when no sampled pose fits.
std::vector<RouteGoal> SeasonalPilot::ParkingStands(const FloorGrid& grid, const Bounds& area, float boxAlong) {
    RoutePlanner planner(grid);
    std::vector<RouteGoal> stands;
    const Vector3 lo = area.min(), hi = area.max();
    const float reach = kBoxHalfDepth - kOverlap;
    for (float yaw : {0.0f, 90.0f, 180.0f, -90.0f}) {
        // One metre round the area is enough for the default box: its middle may lie 0.45 - 0.15 =
        // 0.3 m outside, and an offset of -0.2 m puts the forklift's middle at most 0.5 m out.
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
        // Signed distance of the box's middle from the nearest edge, negative inside. With extents
        // of 1 m, a box 0.4 m off centre in x and 0.2 m in z gives max(-0.6, -0.8) = -0.6; a
        // centred one gives -1 and sorts first.
        return std::max(std::fabs(box.x - area.center.x) - area.extents.x, std::fabs(box.z - area.center.z) - area.extents.z);
    };
    std::sort(stands.begin(), stands.end(), [&](const RouteGoal& a, const RouteGoal& b) { return depth(a) < depth(b); });
    // The route search compares each pose it adds with the goals, so a short list keeps it quick.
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
        // The bounds are in world space; the offset has to be along the forklift's own axis,
        // whatever way it faces now.
        if (c->gameObject()->CompareTag("FinishCollider")) boxAlong = body.InverseTransformPoint(c->bounds().center).z;
    }
    std::vector<RouteGoal> stands = ParkingStands(pilot.survey_.grid(), area, boxAlong);
    // With no fitting stand, aims for the area's middle at any heading; a slack of 90 degrees or
    // more also keeps the planner from giving up on its few samples.
    if (stands.empty()) stands.push_back({{area.center.x, area.center.z, 0}, 0.4f, 180});
    co_await pilot.Travel(stands, Footprint::Forklift(), std::vector<int>(), 1.7f);
    co_await pilot.StopRolling();
}

bool SeasonalPilot::Sandbox(const LevelSurvey& survey) { return survey.manager() && survey.manager()->_SandboxMode; }

Coroutine SeasonalPilot::Tour(Autopilot& pilot) {
    // The pieces to play with: the snowball, the ball, the pins, the pallets.
    std::vector<Vector3> stops;
    if (GameObject* machinery = GameObject::Find("Machinery")) {
        for (SnowBall* ball : machinery->GetComponentsInChildren<SnowBall>()) stops.push_back(ball->transform()->position());
        for (::Basketball* ball : machinery->GetComponentsInChildren<::Basketball>()) stops.push_back(ball->transform()->position());
        std::vector<BowlingPin*> pins = machinery->GetComponentsInChildren<BowlingPin>();
        if (!pins.empty()) stops.push_back(pins.front()->transform()->position());
    }
    for (int i = 0; i < pilot.survey_.palletCount() && i < 2; ++i) {
        if (palletBase* pallet = pilot.survey_.Pallet(i)) stops.push_back(pallet->transform()->position());
    }
    int visited = 0;
    for (const Vector3& stop : stops) {
        if (pilot.ended_) break;
        pilot.Log("drives round the sandbox: to " + Autopilot::Describe({stop.x, stop.z, 0}));
        pilot.survey_.BuildGrid();
        // Within 2.6 m at any heading counts as a visit, so the forklift need not stand on the
        // piece itself.
        const std::vector<RouteGoal> goals(1, RouteGoal{{stop.x, stop.z, 0}, 2.6f, 180});
        co_await pilot.Travel(goals, Footprint::Forklift(), std::vector<int>(), 1.7f);
        co_await pilot.StopRolling();
        if (pilot.outcome_ == Autopilot::Outcome::Arrived) ++visited;
    }
    pilot.Log("visited " + std::to_string(visited) + " of " + std::to_string(stops.size()) + "; leaves through the pause menu");
    UIManager& ui = *pilot.survey_.ui();
    // Taken before the menu taps, while this level's interface is at hand; not yet marked as left.
    leftSandbox = {false, ui.timer, static_cast<int>(std::lround(ui._totalCrashesCount))};
    // Pause, the main menu, and yes (paused, the physics stands: frame by frame).
    const std::pair<const char*, const char*> taps[] = {{"UI Root", "PauseButton"}, {"PausePanel", "MainMenu"}, {"AreYouSureMenu", "Yes"}};
    for (const auto& [panel, name] : taps) {
        bool pressed = false;
        for (int i = 0; i < 100 && !pressed; ++i) {
            // Looked up anew each frame, for up to 100 frames, because a panel may only appear
            // after the tap before it.
            pressed = pilot.panel_->Press(Button(panel, name));
            co_await NextFrame{};
        }
        pilot.panel_->Lift();
        pilot.Log(std::string(pressed ? "taps " : "finds no ") + name);
        if (!pressed) {
            pilot.gaveUp_ = std::string("no ") + name + " button on screen";
            pilot.done_ = true;
            co_return;
        }
        // The tap reads as a click when the finger lifts; the menu opens on that.
        if (std::string(name) == "Yes") {
            // Set straight after the finger lifts, before another frame is awaited in which the
            // scene could change.
            pilot.finished_ = true;
            leftSandbox.left = visited > 0;
        }
        for (int i = 0; i < 25; ++i) co_await NextFrame{};
    }
    // The menu's scene takes this one's place before the next look.
    for (int i = 0; i < 500; ++i) co_await NextFrame{};
    pilot.done_ = true;
}

void SeasonalPilot::ReadLeftSandbox(AutoplayResult& result) {
    if (!leftSandbox.left) return;
    result.finished = true;
    result.problem.clear();
    result.time = leftSandbox.time;
    result.crashes = leftSandbox.crashes;
    // Cleared once read, so a later run cannot pick up this one's figures.
    leftSandbox = {};
}
