#include "autopilot/RodeoPilot.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "autopilot/Autopilot.h"
#include "autopilot/RodeoCrowd.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "rodeo/Basketball.h"
#include "rodeo/BowlingPin.h"
#include "rodeo/HumanAnimatedBase.h"
#include "rodeo/RodeoHuman.h"
#include "rodeo/RodeoLevelManager.h"
#include "rodeo/RodeoPrefabs.h"

namespace {
// Room kept between a person's hit box and the forklift: moving, and standing.
constexpr float kGoMargin = 0.35f, kStandMargin = 0.2f;
// How long the forklift is taken to stay where a route ends (lining up,
// the forks in, up, back out take a while) and where it would stand after
// the next seconds of driving.
constexpr float kDwellAtWork = 12.0f, kDwellElsewhere = 3.0f;
// Room kept round someone who stands for good, as round a post.
constexpr float kStandingRoom = 0.3f;
constexpr float kAheadSeconds = 4.0f;  // of driving looked at before standing
// Someone this close in time whether the forklift stands or goes: it moves away.
constexpr float kEscapeSeconds = 2.5f;

Pose PoseOf(const Transform& t) {
    const Vector3 p = t.position(), f = t.forward();
    return {p.x, p.z, Pose::YawTowards(f.x, f.z)};
}

// The rodeo people of the level (scenery people have no hit box), found once per manager.
}  // namespace

bool RodeoPilot::escaping_ = false;
bool RodeoPilot::escapeBackOnly_ = false;

const std::vector<Ref<HumanAnimatedBase>>& RodeoPilot::People(const RodeoLevelManager& manager) {
    static Ref<RodeoLevelManager> seen;
    static std::vector<Ref<HumanAnimatedBase>> people;
    if (seen.get() != &manager) {
        seen = const_cast<RodeoLevelManager*>(&manager);
        people.clear();
        if (GameObject* root = GameObject::Find("People")) {
            for (HumanAnimatedBase* person : root->GetComponentsInChildren<HumanAnimatedBase>()) {
                if (person->gameObject()->GetComponentInChildren<RodeoHuman>()) people.push_back(person);
            }
        }
    }
    return people;
}

namespace {
template <typename T>
std::vector<T*> Pieces() {
    GameObject* root = GameObject::Find("Machinery");
    return root ? root->GetComponentsInChildren<T>() : std::vector<T*>{};
}

float Distance(const Pose& a, const Pose& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

RodeoLevelManager* RodeoPilot::Manager() {
    GameObject* go = GameObject::Find("RodeoLevelManager");
    return go ? go->GetComponent<RodeoLevelManager>() : nullptr;
}

GameObject* RodeoPilot::ZoneOf(const RodeoLevelManager& manager, int index) {
    const auto& zones = manager._palletsDeliveryLocations;
    const size_t i = static_cast<size_t>(index);
    return i < zones.size() && zones[i] ? zones[i]->gameObject() : nullptr;
}

bool RodeoPilot::MiniGame(const LevelSurvey& survey) {
    const RodeoLevelManager* rodeo = survey.rodeo();
    return rodeo && (rodeo->_isBasketball || rodeo->_isBowling);
}

std::string RodeoPilot::Failure() {
    GameObject* root = GameObject::Find("UI Root");
    UIManager* ui = root ? root->GetComponent<UIManager>() : nullptr;
    return ui && ui->_rodeoFailed ? "the rodeo run failed" : "";
}

Coroutine RodeoPilot::Play(Autopilot& pilot) {
    if (pilot.survey_.rodeo()->_isBasketball) {
        co_await Basketball(pilot);
    } else {
        co_await Bowling(pilot);
    }
}

// ================= people

RodeoPilot::Way RodeoPilot::GiveWay(Autopilot& pilot, const Route& route, size_t from, float speed, bool mayLeave) {
    const RodeoLevelManager* rodeo = pilot.survey_.rodeo();
    if (!rodeo || route.points.empty() || escaping_) return Way::Go;
    const std::vector<Ref<HumanAnimatedBase>>& people = People(*rodeo);
    if (people.empty()) return Way::Go;
    const Pose here = pilot.Here();
    const float v = std::fabs(pilot.Speed());
    // Where the forklift goes, sample by sample, if it keeps going for the
    // next few seconds; then it stands there a while (at the end of its
    // stretch as long as the work there takes).
    const float pace = std::max(0.5f, std::min(speed, v + 0.4f));
    std::vector<Pose> going{here};
    float travelled = 0, next = pace * RodeoCrowd::kStep;
    Pose last = here;
    bool reachesEnd = true;
    const size_t most = static_cast<size_t>(kAheadSeconds / RodeoCrowd::kStep);
    for (size_t i = from + 1; i < route.points.size() && reachesEnd; ++i) {
        const Pose& p = route.points[i].pose;
        const float length = Distance(last, p);
        while (travelled + length >= next && length > 1e-4f) {
            const float t = (next - travelled) / length;
            going.push_back({last.x + (p.x - last.x) * t, last.z + (p.z - last.z) * t, p.yaw});
            next += pace * RodeoCrowd::kStep;
            if (going.size() >= most) {
                reachesEnd = false;
                break;
            }
        }
        travelled += length;
        last = p;
    }
    if (reachesEnd) going.push_back(route.points.back().pose);
    // A route ends where work starts (a pallet's stand, a zone's way in), or in it.
    const float dwell = reachesEnd ? kDwellAtWork : kDwellElsewhere;
    const float horizon = static_cast<float>(going.size()) * RodeoCrowd::kStep + dwell;
    const RodeoCrowd crowd = Crowd(people, horizon);
    const Footprint footprint = Outline(pilot);
    const float goContact = crowd.FirstContact(going, footprint, kGoMargin);
    if (goContact < 0) return Way::Go;
    // Standing: where the brakes stop it.
    const float sign = pilot.Speed() >= 0 ? 1.0f : -1.0f;
    const std::vector<Pose> standing{here.Offset(sign * v * v / 2.0f, 0)};
    const float standContact = crowd.FirstContact(standing, footprint, kStandMargin);
    Way way = standContact < 0 || standContact > goContact ? Way::Hold : Way::Go;
    // Someone comes whether it stands or goes: out of their way (only
    // backwards off a line into a pallet or a zone, not into it).
    if (standContact >= 0 && standContact < kEscapeSeconds && goContact < kEscapeSeconds) way = Way::Escape;
    // Forwards off a line would push into the pallet or the zone ahead; a load on the forks goes along.
    escapeBackOnly_ = !mayLeave && pilot.carried_ < 0;
    static int traced = 0;
    if (pilot.verbose && (++traced % 25 == 0 || way == Way::Escape)) {
        std::string near;
        for (const Ref<HumanAnimatedBase>& person : people) {
            const Walker w = Walker::Of(*person);
            if (std::hypot(w.x - here.x, w.z - here.z) > 4.0f) continue;
            char text[96];
            std::snprintf(text, sizeof text, " %s at (%.2f, %.2f)%s", person->gameObject()->name().c_str(), w.x, w.z, w.waiting ? " waiting" : "");
            near += text;
        }
        pilot.Log("people: contact going in " + std::to_string(goContact) + " s, standing " + std::to_string(standContact) +
                  (way == Way::Hold ? " s: waits" : way == Way::Go ? " s: goes on" : " s: out of the way") + ";" + near);
    }
    return way;
}

Footprint RodeoPilot::Outline(const Autopilot& pilot) {
    // Close to the forklift's own outline: the roomy one keeps people
    // waiting for room they do not need.
    Footprint f = Footprint::Snug();
    if (pilot.carried_ >= 0) {
        f.discs.push_back({pilot.carriedAlong_ - 0.3f, 0.62f});
        f.discs.push_back({pilot.carriedAlong_ + 0.3f, 0.62f});
    }
    return f;
}

RodeoCrowd RodeoPilot::Crowd(const std::vector<Ref<HumanAnimatedBase>>& people, float horizon) {
    std::vector<Walker> walkers;
    for (const Ref<HumanAnimatedBase>& person : people) {
        if (person) walkers.push_back(Walker::Of(*person));
    }
    RodeoCrowd crowd;
    crowd.Set(walkers, horizon);
    return crowd;
}

Coroutine RodeoPilot::Escape(Autopilot& pilot) {
    // Straight ahead or back, as far as there is room, whichever keeps
    // clear of everyone longest.
    const std::vector<Ref<HumanAnimatedBase>>& people = People(*pilot.survey_.rodeo());
    const RodeoCrowd crowd = Crowd(people, 8.0f);
    const Footprint footprint = Outline(pilot);
    std::vector<int> ignored;
    if (pilot.carried_ >= 0) ignored.push_back(pilot.carried_);
    pilot.survey_.grid().ComputeClearance(ignored, true);
    RoutePlanner planner(pilot.survey_.grid());
    const Pose here = pilot.Here();
    float best = -2, bestMove = 0;
    for (float move : {-3.5f, -2.5f, -1.5f, -0.8f, 0.8f, 1.5f, 2.5f, 3.5f}) {
        if (escapeBackOnly_ && move > 0) continue;
        // Only as far as the forklift fits all the way.
        bool fits = true;
        for (float d = 0.25f; d <= std::fabs(move) && fits; d += 0.25f) fits = planner.Fits(here.Offset(move > 0 ? d : -d, 0), footprint, 0.05f);
        if (!fits) continue;
        std::vector<Pose> poses;
        const float pace = 1.2f;
        for (float t = 0; t * pace < std::fabs(move); t += RodeoCrowd::kStep) poses.push_back(here.Offset((move > 0 ? 1.0f : -1.0f) * t * pace, 0));
        poses.push_back(here.Offset(move, 0));
        float contact = crowd.FirstContact(poses, footprint, kStandMargin);
        if (contact < 0) contact = 100;
        if (contact > best) best = contact, bestMove = move;
    }
    if (bestMove == 0) co_return;
    pilot.Log("out of someone's way: " + std::to_string(bestMove) + " m");
    escaping_ = true;
    co_await pilot.Straight(here, here.Offset(bestMove, 0), bestMove < 0, 1.4f, std::function<bool()>());
    escaping_ = false;
    co_await pilot.StopRolling();
}

bool RodeoPilot::Passable(const Collider& collider) { return collider.GetComponentInParent<BowlingPin>() != nullptr; }

void RodeoPilot::MarkPeople(const RodeoLevelManager* rodeo, FloorGrid& grid) {
    if (!rodeo) return;
    for (const Ref<HumanAnimatedBase>& person : People(*rodeo)) {
        if (!person) continue;
        const Walker w = Walker::Of(*person);
        // Someone who stands for good (or leaves their point at a standstill)
        // is in the way like a post; the others are looked out for as they come.
        const bool staying = w.stopped || (w.waiting ? w.points[static_cast<size_t>(w.current)].speed <= 0 : w.speed <= 0);
        if (!staying) continue;
        const float size = 2 * (RodeoCrowd::kPersonRadius + kStandingRoom);
        grid.Mark(Bounds({w.x, 0.9f, w.z}, {size, 1.8f, size}), FloorGrid::kSolid);
    }
}

// ================= basketball

std::vector<Pose> RodeoPilot::BallPath(const FloorGrid& grid, Pose ball, const Bounds& goal, float radius, float room) {
    // A quarter-metre grid: a cell is blocked where anything solid stands in it.
    constexpr float kCell = 0.25f;
    const float x0 = grid.minX(), z0 = grid.minZ();
    const int nx = static_cast<int>(grid.width() * FloorGrid::kCell / kCell), nz = static_cast<int>(grid.depth() * FloorGrid::kCell / kCell);
    if (nx <= 0 || nz <= 0) return {};
    auto index = [&](int ix, int iz) { return static_cast<size_t>(iz) * nx + ix; };
    std::vector<float> clearance(static_cast<size_t>(nx) * nz, 1e6f);
    std::vector<size_t> sources;
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            bool blocked = false;
            for (float fx = 0.05f; fx < kCell && !blocked; fx += FloorGrid::kCell) {
                for (float fz = 0.05f; fz < kCell && !blocked; fz += FloorGrid::kCell) {
                    const float x = x0 + ix * kCell + fx, z = z0 + iz * kCell + fz;
                    if (std::hypot(x - ball.x, z - ball.z) < radius * 1.42f + 0.1f) continue;  // the ball's own box
                    blocked = grid.At(x, z) != FloorGrid::kFree;
                }
            }
            if (blocked) clearance[index(ix, iz)] = 0, sources.push_back(index(ix, iz));
        }
    }
    // Distance to the nearest blocked cell, over the eight neighbours.
    using Item = std::pair<float, size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (size_t s : sources) open.push({0.0f, s});
    const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dz[] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        if (d > clearance[i]) continue;
        const int ix = static_cast<int>(i % nx), iz = static_cast<int>(i / nx);
        for (int k = 0; k < 8; ++k) {
            const int jx = ix + dx[k], jz = iz + dz[k];
            if (jx < 0 || jz < 0 || jx >= nx || jz >= nz) continue;
            const float nd = d + kCell * (k < 4 ? 1.0f : 1.41421356f);
            if (nd < clearance[index(jx, jz)]) clearance[index(jx, jz)] = nd, open.push({nd, index(jx, jz)});
        }
    }
    auto cellOf = [&](const Pose& p, int& ix, int& iz) {
        ix = static_cast<int>((p.x - x0) / kCell), iz = static_cast<int>((p.z - z0) / kCell);
        return ix >= 0 && iz >= 0 && ix < nx && iz < nz;
    };
    int sx, sz, gx, gz;
    if (!cellOf(ball, sx, sz) || !cellOf(Pose{goal.center.x, goal.center.z, 0}, gx, gz)) return {};
    // Anywhere well inside the goal will do.
    auto inGoal = [&](size_t i) {
        const float x = x0 + (static_cast<int>(i % nx) + 0.5f) * kCell, z = z0 + (static_cast<int>(i / nx) + 0.5f) * kCell;
        return x > goal.min().x + 0.5f && x < goal.max().x - 0.5f && z > goal.min().z + 0.5f && z < goal.max().z - 0.5f;
    };
    // The way with the most room: a cell close to something costs more.
    std::vector<float> cost(clearance.size(), 1e9f);
    std::vector<size_t> came(clearance.size(), SIZE_MAX);
    std::vector<bool> closed(clearance.size(), false);
    const size_t start = index(sx, sz);
    size_t end = SIZE_MAX;
    auto guide = [&](int ix, int iz) { return std::hypot(static_cast<float>(ix - gx), static_cast<float>(iz - gz)) * kCell; };
    cost[start] = 0;
    open.push({guide(sx, sz), start});
    while (!open.empty()) {
        const size_t i = open.top().second;
        open.pop();
        if (closed[i]) continue;
        closed[i] = true;
        if (inGoal(i)) {
            end = i;
            break;
        }
        const int ix = static_cast<int>(i % nx), iz = static_cast<int>(i / nx);
        for (int k = 0; k < 8; ++k) {
            const int jx = ix + dx[k], jz = iz + dz[k];
            if (jx < 0 || jz < 0 || jx >= nx || jz >= nz) continue;
            const size_t j = index(jx, jz);
            // Near its start the ball may still be close to something: it leaves it.
            const bool nearStart = std::abs(jx - sx) + std::abs(jz - sz) <= 6;
            if (closed[j] || clearance[j] < radius + (nearStart ? 0.1f : room)) continue;
            const float step = kCell * (k < 4 ? 1.0f : 1.41421356f) * (1.0f + 1.5f / std::max(clearance[j], 0.2f));
            if (cost[i] + step < cost[j]) {
                cost[j] = cost[i] + step;
                came[j] = i;
                open.push({cost[j] + guide(jx, jz), j});
            }
        }
    }
    if (end == SIZE_MAX) return {};
    std::vector<Pose> path;
    for (size_t i = end; i != SIZE_MAX; i = came[i]) {
        path.push_back({x0 + (static_cast<int>(i % nx) + 0.5f) * kCell, z0 + (static_cast<int>(i / nx) + 0.5f) * kCell, 0});
    }
    std::reverse(path.begin(), path.end());
    path.front() = ball;
    return path;
}

namespace {
// The carriage this high takes the forks over the ball.
constexpr float kForksOverTheBall = 1.3f;
// Room kept between the ball and anything solid on its way.
constexpr float kBallRoom = 0.95f;

// Where a ball path leads a few metres on from its start.
Pose AimAlong(const std::vector<Pose>& path, float ahead) {
    float along = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        along += Distance(path[i - 1], path[i]);
        if (along >= ahead) return path[i];
    }
    return path.back();
}
}  // namespace

Coroutine RodeoPilot::Basketball(Autopilot& pilot) {
    std::vector<::Basketball*> balls = Pieces<::Basketball>();
    if (balls.empty()) co_return;
    Ref<::Basketball> ball = balls.front();
    Ref<Rigidbody> body = ball->GetComponent<Rigidbody>();
    Bounds goal;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("RodeoFinishTrigger")) goal = LevelSurvey::Area(*go);
    const float radius = RodeoPrefabs::kBallRadius;
    // The forks go up over the ball, which meets the flat front of the mast.
    const float tips = pilot.forkHeel_;  // the mast's front, ahead of the middle
    auto ballAt = [&] { return PoseOf(*ball->transform()); };
    // A ball that touched a bin rolls out within a metre; before that it rolls on and on.
    for (int tries = 0; tries < 3 && body && body->drag() < 0.5f && !pilot.ended_; ++tries) co_await IntoABin(pilot, ball);
    for (int round = 0; round < 40 && !pilot.ended_ && ball && !ball->_stopped; ++round) {
        // A rolling ball keeps rolling: line up behind where it will be.
        Pose at = ballAt();
        const Vector3 v = body ? body->velocity() : Vector3::zero();
        if (std::hypot(v.x, v.z) > 0.1f) at = Pose{at.x + v.x * 2.5f, at.z + v.z * 2.5f, 0};
        pilot.survey_.BuildGrid();
        const std::vector<Pose> path = BallPath(pilot.survey_.grid(), ballAt(), goal, radius, kBallRoom);
        if (path.empty()) {
            pilot.Log("no way for the ball from " + Autopilot::Describe(ballAt()));
            co_await pilot.Wait(0.5f);
            continue;
        }
        const Pose aim = AimAlong(path, 2.5f);
        const float yaw = Pose::YawTowards(aim.x - at.x, aim.z - at.z);
        // Square behind the ball if the forklift fits there; a ball close to
        // a wall is pushed off it at a slant instead.
        pilot.survey_.grid().ComputeClearance({}, true);
        const RoutePlanner planner(pilot.survey_.grid());
        Pose stand = Pose{at.x, at.z, yaw}.Offset(-(radius + tips + 1.3f), 0);
        for (float slant : {0.0f, 25.0f, -25.0f, 50.0f, -50.0f}) {
            const Pose s = Pose{at.x, at.z, yaw + slant}.Offset(-(radius + tips + 1.3f), 0);
            if (planner.Fits(s, Footprint::Body(), 0.05f)) {
                stand = s;
                break;
            }
        }
        pilot.Log("the ball at " + Autopilot::Describe(ballAt()) + ", to be pushed towards " + Autopilot::Describe(aim) + " from " +
                  Autopilot::Describe(stand));
        // Up over the ball, the forks stay out of the way: only the body counts.
        co_await pilot.ForksTo(kForksOverTheBall);
        const std::vector<RouteGoal> goals(1, RouteGoal{stand, 0.25f, 5});
        co_await pilot.Travel(goals, Footprint::Body(), std::vector<int>(), 1.2f);
        co_await pilot.StopRolling();
        if (pilot.outcome_ != Autopilot::Outcome::Arrived) continue;
        co_await Dribble(pilot, ball, goal);
        co_await pilot.StopRolling();
    }
    // In the goal: the run ends a moment later.
    for (int i = 0; i < 500 && !pilot.ended_; ++i) {
        co_await WaitForFixedUpdate{};
        pilot.Attend();
    }
}

Coroutine RodeoPilot::IntoABin(Autopilot& pilot, Ref<::Basketball> ball) {
    // The nearest bin the ball rolls to in a straight line without nearing
    // anything else, pushed off gently towards it.
    const float radius = RodeoPrefabs::kBallRadius;
    const float face = pilot.forkHeel_;
    Ref<Rigidbody> body = ball->GetComponent<Rigidbody>();
    const Pose at = PoseOf(*ball->transform());
    pilot.survey_.BuildGrid();
    const FloorGrid& grid = pilot.survey_.grid();
    Pose bin{};
    float best = 1e9f;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("RodeoTrash")) {
        const Pose b = PoseOf(*go->transform());
        const float length = Distance(at, b);
        bool clear = length > 1.5f;
        for (float d = radius * 1.5f + 0.1f; d < length - 1.0f && clear; d += 0.1f) {
            const Pose p = Pose{at.x, at.z, Pose::YawTowards(b.x - at.x, b.z - at.z)}.Offset(d, 0);
            // Anything but the bin within the ball's reach and a margin.
            for (float side : {-radius - 0.25f, 0.0f, radius + 0.25f}) {
                const Pose q = p.Offset(0, side);
                clear = clear && grid.At(q.x, q.z) == FloorGrid::kFree;
            }
        }
        if (clear && length < best) best = length, bin = b;
    }
    if (best > 1e8f) {
        pilot.Log("no bin in a straight line from the ball");
        co_return;
    }
    const float yaw = Pose::YawTowards(bin.x - at.x, bin.z - at.z);
    const Pose stand = Pose{at.x, at.z, yaw}.Offset(-(radius + face + 1.3f), 0);
    pilot.Log("the ball towards the bin at " + Autopilot::Describe(bin) + " to slow it, from " + Autopilot::Describe(stand));
    co_await pilot.ForksTo(kForksOverTheBall);
    const std::vector<RouteGoal> goals(1, RouteGoal{stand, 0.15f, 3});
    co_await pilot.Travel(goals, Footprint::Body(), std::vector<int>(), 1.2f);
    co_await pilot.StopRolling();
    if (pilot.outcome_ != Autopilot::Outcome::Arrived) co_return;
    co_await pilot.LineUp(stand);
    // Half a metre of push at a walking pace; it rolls on to the bin.
    const Pose from = pilot.Here();
    co_await pilot.Straight(from, Pose{at.x, at.z, yaw}.Offset(0.5f - radius - face, 0), false, 0.45f, [&] {
        return !ball || Distance(PoseOf(*ball->transform()), at) > 0.5f;
    });
    co_await pilot.StopRolling();
    for (int i = 0; i < 1500 && ball && body && body->drag() < 0.5f && !pilot.ended_; ++i) {
        co_await WaitForFixedUpdate{};
        pilot.Attend();
    }
    for (int i = 0; i < 250 && body && body->velocity().magnitude() > 0.05f && !pilot.ended_; ++i) {
        co_await WaitForFixedUpdate{};
        pilot.Attend();
    }
}

Coroutine RodeoPilot::Dribble(Autopilot& pilot, Ref<::Basketball> ball, Bounds goal) {
    // Slowly, the ball held between the fork tips, the forklift turning
    // so that the ball stays in the middle and heads along its way.
    const float radius = RodeoPrefabs::kBallRadius;
    const float tips = pilot.forkHeel_;  // the mast's front, ahead of the middle
    Ref<Rigidbody> body = ball->GetComponent<Rigidbody>();
    std::vector<Pose> path;
    Pose aim;
    for (int step = 0; step < 6000 && !pilot.ended_ && ball && !ball->_stopped; ++step) {
        co_await WaitForFixedUpdate{};
        if (!pilot.Attend()) continue;
        const Pose b = PoseOf(*ball->transform());
        if (step % 25 == 0) {
            pilot.survey_.BuildGrid();
            path = BallPath(pilot.survey_.grid(), b, goal, radius, kBallRoom);
            if (path.empty()) {
                pilot.Log("no way for the ball from " + Autopilot::Describe(b));
                break;
            }
            aim = AimAlong(path, 2.0f);
        }
        const Pose here = pilot.Here();
        const float along = (b.x - here.x) * here.HeadingX() + (b.z - here.z) * here.HeadingZ();
        const float side = (b.x - here.x) * here.HeadingZ() - (b.z - here.z) * here.HeadingX();
        const float gap = along - tips - radius;
        const float heading = Pose::YawDifference(Pose::YawTowards(aim.x - b.x, aim.z - b.z), here.yaw);
        if (std::fabs(side) > 0.45f || gap > 1.6f || along < 0 || std::fabs(heading) > 60.0f) {
            pilot.Log("the ball got away: " + std::to_string(side) + " m aside, " + std::to_string(gap) + " m ahead, " +
                      std::to_string(heading) + " degrees off its way");
            break;
        }
        // Turn towards the ball's side and towards its way.
        const float turn = std::clamp((0.4f * heading + 60.0f * side) / 20.0f, -1.0f, 1.0f);
        pilot.panel_->Steer(turn);
        if (step % 25 == 0) {
            pilot.Log("  the ball at " + Autopilot::Describe(b) + " " + std::to_string(side) + " m aside, " + std::to_string(gap) +
                      " m ahead, its way " + std::to_string(heading) + " degrees off, turn " + std::to_string(turn));
        }
        const Vector3 v = body ? body->velocity() : Vector3::zero();
        const float ballAhead = v.x * here.HeadingX() + v.z * here.HeadingZ();
        const float wanted = std::clamp(gap > 0.08f ? ballAhead + 0.25f : 0.35f, 0.2f, 0.45f);
        pilot.panel_->Hold(ControlPanel::Forward, pilot.Speed() < wanted);
        pilot.panel_->Hold(ControlPanel::Brake, false);
    }
    pilot.panel_->Hold(ControlPanel::Forward, false);
}

// ================= bowling

Coroutine RodeoPilot::Bowling(Autopilot& pilot) {
    for (int run = 0; run < 40 && !pilot.ended_; ++run) {
        const Pose here = pilot.Here();
        BowlingPin* pin = nullptr;
        for (BowlingPin* p : Pieces<BowlingPin>()) {
            if (p->_stopped) continue;
            if (!pin || Distance(PoseOf(*p->transform()), here) < Distance(PoseOf(*pin->transform()), here)) pin = p;
        }
        if (!pin) {
            co_await pilot.Wait(0.5f);
            continue;
        }
        const Pose at = PoseOf(*pin->transform());
        pilot.survey_.BuildGrid();
        pilot.survey_.grid().ComputeClearance({}, true);
        RoutePlanner planner(pilot.survey_.grid());
        // Straight at it from where the forklift is, or square from a side.
        std::vector<RouteGoal> stands;
        const float towards = Pose::YawTowards(at.x - here.x, at.z - here.z);
        for (float yaw : {towards, 0.0f, 180.0f, 90.0f, -90.0f}) {
            const Pose stand = Pose{at.x, at.z, yaw}.Offset(-3.2f, 0);
            if (planner.Fits(stand, Footprint::Forklift(), 0.05f)) stands.push_back({stand, 0.35f, 8});
        }
        if (stands.empty()) {
            pilot.Log("no stand before the pin at " + Autopilot::Describe(at));
            co_await pilot.Wait(0.5f);
            continue;
        }
        pilot.Log("the pin at " + Autopilot::Describe(at));
        co_await pilot.ForksTo(0);
        const std::vector<RouteGoal> goals(1, stands.front());
        co_await pilot.Travel(goals, Footprint::Forklift(), std::vector<int>(), 1.4f);
        co_await pilot.StopRolling();
        if (pilot.outcome_ != Autopilot::Outcome::Arrived) continue;
        const Pose from = pilot.Here();
        const Pose line{at.x, at.z, Pose::YawTowards(at.x - from.x, at.z - from.z)};
        // Through it, as far as the forks stay clear of the wall behind.
        float past = 1.2f;
        while (past > -1.0f && !planner.Fits(line.Offset(past, 0), Footprint::Forklift(), 0.0f)) past -= 0.2f;
        co_await pilot.Straight(from, line.Offset(past, 0), false, 1.2f, std::function<bool()>());
        co_await pilot.StopRolling();
        co_await pilot.Wait(0.3f);
    }
}
