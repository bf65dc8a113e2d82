#include "autopilot/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "autopilot/RodeoPilot.h"
#include "autopilot/SeasonalPilot.h"
#include "forklift/Forklift_Controller.h"
#include "level/CollectibleObject.h"
#include "level/LevelManager.h"
#include "level/palletBase.h"
#include "level/tutorialElement.h"
#include "level_ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "props/BigDoor.h"
#include "props/PressurePlate.h"

REGISTER_COMPONENT(Autopilot);

namespace {
constexpr float kStep = 0.02f;           // the physics step the coroutines run on
constexpr float kCruise = 1.7f;          // metres per second, empty
constexpr float kCarry = 0.7f;           // with a pallet on the forks
constexpr float kCreep = 0.45f;          // into a pallet or a zone
constexpr float kLineUpSpeed = 0.9f;     // shuffling onto a line, empty
constexpr float kStand = 5.0f;           // from a pallet's centre to where the forklift lines up
constexpr float kLineUp = 3.0f;          // straight run into a zone
constexpr float kCarryLift = 0.3f;       // how far above its rest a pallet rides
constexpr int kAttempts = 6;             // routes tried before a job is given up

const char* kPopupButtons[] = {"StartButton", "Next", "Wheel", "Yes", "ClaimButton"};

Pose PoseOf(const Transform& t) {
    const Vector3 p = t.position(), f = t.forward();
    return {p.x, p.z, Pose::YawTowards(f.x, f.z)};
}

// How far `point` lies ahead of `pose` along its heading.
float Along(const Pose& pose, float x, float z) { return (x - pose.x) * pose.HeadingX() + (z - pose.z) * pose.HeadingZ(); }
}  // namespace

void Autopilot::Reflect(TypeBuilder<Autopilot>& t) {
    t.field("collect", &Autopilot::collect);
    t.field("verbose", &Autopilot::verbose);
    t.field("showLabel", &Autopilot::showLabel);
    t.readonly("finished", &Autopilot::finished);
    t.readonly("done", &Autopilot::done);
}

void Autopilot::Start() { StartCoroutine(Play()); }

void Autopilot::Log(const std::string& line) const {
    if (!verbose) return;
    char clock[32];
    std::snprintf(clock, sizeof clock, "[%7.2f] ", survey_.ui() ? survey_.ui()->timer : 0.0f);
    Debug::Log("Autopilot: " + std::string(clock) + line);
}

void Autopilot::ShowLabel() {
    GameObject* top = GameObject::Find("UI Root/HUD/TopCenter");
    if (!top) return;
    GameObject* go = GameObject::Create("AutopilotLabel");
    go->transform()->SetParent(top->transform(), false);
    go->transform()->SetLocalPosition({0, -95, 0});
    UILabel* label = go->AddComponent<UILabel>();
    label->text = "Autopilot";
    label->fontSize = 38;
    label->width = 320;
    label->height = 60;
    label->depth = 4;
    label->color = Color{1, 0.85f, 0.2f, 1};
}

// ================= what the autopilot measures

Pose Autopilot::Here() const { return PoseOf(*survey_.forklift()->transform()); }

float Autopilot::Speed() const {
    Rigidbody* body = survey_.forklift()->_rb.get();
    if (!body) return 0;
    const Vector3 v = body->velocity(), f = survey_.forklift()->transform()->forward();
    return v.x * f.x + v.z * f.z;
}

namespace {
std::vector<BoxCollider*> Forks(const Forklift_Controller& forklift) {
    std::vector<BoxCollider*> forks;
    if (!forklift.Widelki) return forks;
    for (BoxCollider* box : forklift.Widelki->GetComponentsInChildren<BoxCollider>()) {
        if (box->gameObject()->tag() == "Widlak") forks.push_back(box);
    }
    return forks;
}
}  // namespace

float Autopilot::ForkBottom() const {
    float bottom = 1e6f;
    for (BoxCollider* fork : Forks(*survey_.forklift())) bottom = std::min(bottom, fork->bounds().min().y);
    return bottom < 1e5f ? bottom : survey_.forklift()->transform()->position().y;
}

float Autopilot::ForkThickness() const {
    // The blade is the long flat part of a fork.
    BoxCollider* blade = nullptr;
    for (BoxCollider* box : Forks(*survey_.forklift())) {
        if (!blade || box->size().z > blade->size().z) blade = box;
    }
    return blade ? blade->size().y * blade->transform()->lossyScale().y : 0.05f;
}

void Autopilot::MeasureForklift() {
    Forklift_Controller& forklift = *survey_.forklift();
    Transform& body = *forklift.transform();
    float fixedAxle = 0, steeredAxle = 0;
    for (const AxleInfo& axle : forklift.axleInfos) {
        if (!axle.leftWheelCollider || !axle.rightWheelCollider) continue;
        const Vector3 mid = (axle.leftWheelCollider->transform()->position() + axle.rightWheelCollider->transform()->position()) * 0.5f;
        (axle.steering ? steeredAxle : fixedAxle) = body.InverseTransformPoint(mid).z;
    }
    axleAlong_ = fixedAxle;
    wheelbase_ = std::max(0.8f, std::fabs(fixedAxle - steeredAxle));
    float heel = 1e6f;
    for (BoxCollider* fork : Forks(forklift)) {
        const Vector3 centre = body.InverseTransformPoint(fork->transform()->TransformPoint(fork->center()));
        heel = std::min(heel, centre.z - fork->size().z * 0.5f);
    }
    if (heel < 1e5f) forkHeel_ = heel;
    forkRest_ = ForkBottom();
    Log("axle " + std::to_string(axleAlong_) + " wheelbase " + std::to_string(wheelbase_) + " heel " +
        std::to_string(forkHeel_));
}

// ================= popups and the level's end

bool Autopilot::TapPopupButton() {
    GameObject* root = GameObject::Find("UI Root");
    if (!root) return false;
    for (UIButton* button : root->GetComponentsInChildren<UIButton>()) {
        GameObject* go = button->gameObject();
        for (const char* name : kPopupButtons) {
            if (go->name() != name) continue;
            if (panel_->Press(go)) {
                Log(std::string("taps ") + name);
                return true;
            }
        }
    }
    return false;
}

bool Autopilot::Attend() {
    UIManager& ui = *survey_.ui();
    if (!ended_ && ui._levelFinished && !ui._isAtStart) {
        ended_ = finished_ = true;
        panel_->LetGoOfEverything();
        Log("the level ended");
    }
    if (ended_) return false;
    if (tapCooldown_ > 0) {
        if (--tapCooldown_ == 24) panel_->Lift();  // the finger lifts a step later: the click
        return false;
    }
    if (!ui._controlsLocked) return true;
    panel_->LetGoOfEverything();
    if (TapPopupButton()) tapCooldown_ = 25;
    return false;
}

std::string Autopilot::Describe(const Pose& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.0f)", p.x, p.z, p.yaw);
    return text;
}

Coroutine Autopilot::Wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
        co_await WaitForFixedUpdate{};
        Attend();
    }
}

Coroutine Autopilot::StopRolling() {
    panel_->Hold(ControlPanel::Forward, false);
    panel_->Hold(ControlPanel::Brake, false);
    for (int i = 0; i < 150 && std::fabs(Speed()) > 0.03f; ++i) {
        co_await WaitForFixedUpdate{};
        Attend();
        panel_->Steer(0);
    }
}

// ================= the level

Coroutine Autopilot::Play() {
    while (!survey_.Find()) co_await NextFrame{};
    panel_ = std::make_unique<ControlPanel>(*survey_.ui());
    if (showLabel) ShowLabel();
    co_await Wait(0.3f);
    MeasureForklift();
    survey_.BuildGrid();
    for (const LevelSurvey::Gate& gate : survey_.gates()) {
        const Vector3 lo = gate.shut.min(), hi = gate.shut.max();
        char text[160];
        std::snprintf(text, sizeof text, "%s from (%.2f, %.2f) to (%.2f, %.2f), %.2f to %.2f m up", gate.door ? "door" : "boom", lo.x, lo.z, hi.x, hi.z, lo.y, hi.y);
        Log(text);
    }
    int attempts = 0;
    while (!ended_ && attempts < 40) {
        co_await WaitForFixedUpdate{};
        if (!Attend()) continue;
        ++attempts;
        if (RodeoPilot::MiniGame(survey_)) {
            co_await RodeoPilot::Play(*this);
            continue;
        }
        if (SeasonalPilot::Sandbox(survey_)) {
            co_await SeasonalPilot::Tour(*this);
            co_return;
        }
        const Pose here = Here();
        auto nearest = [&](std::vector<Vector3> points) {
            int best = -1;
            float bestDistance = 1e9f;
            for (size_t i = 0; i < points.size(); ++i) {
                const float d = std::hypot(points[i].x - here.x, points[i].z - here.z);
                if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
            }
            return best;
        };
        std::vector<tutorialElement*> tutorial = survey_.TutorialZones();
        if (!tutorial.empty()) {
            Log("tutorial zone " + std::to_string(tutorial.front()->_tutorialID));
            co_await Visit(tutorial.front()->transform()->position(), 0.5f);
            co_await Wait(1.2f);  // its controls come a second after its dialogue
            continue;
        }
        // A driving lesson: its checkpoints in order, then the finish.
        if (GameObject* gate = survey_.NextCheckpoint()) {
            Log("checkpoint " + gate->name());
            co_await Visit(LevelSurvey::Area(*gate).center, 0.5f);
            continue;
        }
        if (collect) {
            std::vector<CollectibleObject*> items = survey_.Collectibles();
            std::vector<Vector3> at;
            for (CollectibleObject* item : items) at.push_back(item->transform()->position());
            if (int i = nearest(at); i >= 0) {
                Log("collects " + items[static_cast<size_t>(i)]->gameObject()->name());
                co_await Visit(at[static_cast<size_t>(i)], 0.45f);
                continue;
            }
        }
        std::vector<int> indices;
        for (int i = 0; i < survey_.palletCount(); ++i) {
            palletBase* pallet = survey_.Pallet(i);
            if (survey_.Delivered(i) || !pallet || !pallet->gameObject()->activeInHierarchy()) continue;
            indices.push_back(i);
        }
        if (int i = NextPallet(indices); i >= 0) {
            setDown_ = liftAgain_ = false;
            co_await Deliver(i);
            if (!setDown_ && !liftAgain_) ++failures_[static_cast<size_t>(i)];
            continue;
        }
        if (GameObject* finish = survey_.Finish()) {
            Log("parks on the finish");
            co_await SeasonalPilot::Park(*this, *finish);
            co_await Wait(0.5f);
            continue;
        }
        // A lesson whose finish waits for the letters.
        if (!survey_.Collectibles().empty() && survey_.LettersOpenTheFinish()) {
            std::vector<CollectibleObject*> items = survey_.Collectibles();
            std::vector<Vector3> at;
            for (CollectibleObject* item : items) at.push_back(item->transform()->position());
            const size_t i = static_cast<size_t>(nearest(at));
            Log("collects " + items[i]->gameObject()->name() + " for the finish");
            co_await Visit(at[i], 0.45f);
            continue;
        }
        co_await Wait(0.5f);  // a pallet still counting in its zone, or vanishing
    }
    if (!ended_) gaveUp_ = "no way to finish the level";
    panel_->LetGoOfEverything();
    // The summary counts the run up before its stars are stored.
    if (ended_) co_await Wait(10);
    done_ = true;
}

bool Autopilot::ZoneBlocks(int owner, int other) const {
    GameObject* zone = survey_.ZoneOf(owner);
    palletBase* pallet = survey_.Pallet(other);
    if (!zone || !pallet) return false;
    // A load set down in the zone stands where the forklift would line up
    // for the other pallet: in the strip in front of one of its entry sides.
    const Bounds area = LevelSurvey::Area(*zone);
    auto inside = [&](const Pose& p) { return p.x > area.min().x && p.x < area.max().x && p.z > area.min().z && p.z < area.max().z; };
    const Pose at = PoseOf(*pallet->transform());
    for (float side : {1.0f, -1.0f}) {
        for (float d = 0.8f; d <= 3.6f; d += 0.4f) {
            for (float across : {-0.6f, 0.0f, 0.6f}) {
                if (inside(at.Offset(side * d, across))) return true;
            }
        }
    }
    // Or in the way into the other's zone, where that way is its only one.
    GameObject* otherZone = survey_.ZoneOf(other);
    if (!otherZone || otherZone == zone) return false;
    const Bounds target = LevelSurvey::Area(*otherZone);
    RoutePlanner planner(survey_.grid());
    int free = 0;
    Pose way;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Pose centre{target.center.x, target.center.z, 90.0f * quarter};
        if (planner.Fits(centre.Offset(-(1.5f + kLineUp), 0), Footprint::Carrying(1.5f, 0.62f), 0.1f)) ++free, way = centre;
    }
    if (free != 1) return false;
    for (float d = 1.0f; d <= 1.5f + kLineUp + 1.0f; d += 0.4f) {
        for (float across : {-0.6f, 0.0f, 0.6f}) {
            if (inside(way.Offset(-d, across))) return true;
        }
    }
    return false;
}

int Autopilot::NextPallet(const std::vector<int>& waiting) {
    failures_.resize(static_cast<size_t>(survey_.palletCount()), 0);
    // Which ways into the zones are free, with every waiting pallet where it stands.
    survey_.grid().ComputeClearance(waiting, true);
    const Pose here = Here();
    int best = -1;
    float bestScore = 1e9f;
    for (int i : waiting) {
        // A pallet whose zone lies before another waiting pallet goes after
        // that one; one that failed goes after those that did not.
        bool blocks = false;
        for (int j : waiting) blocks = blocks || (j != i && ZoneBlocks(i, j));
        const Vector3 p = survey_.Pallet(i)->transform()->position();
        const float score = failures_[static_cast<size_t>(i)] * 1000.0f + (blocks ? 500.0f : 0.0f) + std::hypot(p.x - here.x, p.z - here.z);
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}

Coroutine Autopilot::Visit(Vector3 point, float reach) {
    std::vector<RouteGoal> goals(1, RouteGoal{{point.x, point.z, 0}, reach, 180});
    co_await Travel(goals, Footprint::Forklift(), {}, kCruise);
    co_await StopRolling();
}

// ================= one pallet, from where it stands into its zone

Coroutine Autopilot::Deliver(int index) {
    palletBase* pallet = survey_.Pallet(index);
    GameObject* zone = survey_.ZoneOf(index);
    if (!pallet || !zone) co_return;
    Ref<palletBase> held = pallet;
    const Pose at = PoseOf(*pallet->transform());
    Bounds box = LevelSurvey::PalletBox(*pallet);
    Log("pallet " + std::to_string(index + 1) + " at " + std::to_string(at.x) + "," + std::to_string(at.z));

    // Square to one of its two entry sides.
    std::vector<RouteGoal> stands = PalletStands(at, false);
    survey_.BuildGrid();
    Footprint approach = Footprint::Forklift();
    snug_ = false;
    {
        // In a tight spot the forks reach into the pockets already at the stand.
        survey_.grid().ComputeClearance({}, true);
        RoutePlanner planner(survey_.grid());
        auto fits = [&](const std::vector<RouteGoal>& goals, const Footprint& shape) {
            for (const RouteGoal& stand : goals) {
                if (planner.Fits(stand.pose, shape, 0.1f)) return true;
            }
            return false;
        };
        // Roomy first, the stand further out first; the snug outline only
        // where nothing else fits (beside a post, past a load set down).
        const std::vector<RouteGoal> open = stands, tight = PalletStands(at, true);
        const struct {
            const std::vector<RouteGoal>& stands;
            Footprint shape;
            const char* note;
        } choices[] = {
            {open, Footprint::Forklift(), nullptr},
            {tight, Footprint::Body(), "no room before the pallet for the forks: a stand with their tips in the pockets"},
            {open, Footprint::Snug(), "no room for the roomy outline: the snug one"},
            {tight, Footprint::SnugBody(), "no room for the roomy outline: the snug one, the fork tips in the pockets"},
        };
        for (const auto& choice : choices) {
            if (!fits(choice.stands, choice.shape)) continue;
            if (choice.note) Log(choice.note);
            stands = choice.stands;
            approach = choice.shape;
            snug_ = choice.shape.discs.front().radius < Footprint::Forklift().discs.front().radius;
            break;
        }
        if (!fits(stands, approach)) {
            Log("no room before the pallet for the forks: a stand with their tips in the pockets");
            stands = tight;
            approach = Footprint::Body();
        }
    }
    co_await Travel(stands, approach, {}, kCruise);
    if (outcome_ != Outcome::Arrived) co_return;
    co_await StopRolling();

    // The forks at the height of the pockets, then straight in.
    const float pocket = box.min().y + (0.12f - ForkThickness()) * 0.5f;
    co_await ForksTo(survey_.forklift()->CarriageHeight() + pocket - ForkBottom());
    // The entry side it came to, and the pallet's centre line through it.
    const Pose line = NearestGoal(stands).pose;
    co_await LineUp(line);
    const float halfDepth = std::min(PalletHalfDepth(*pallet, line), 0.75f);
    const Pose inside = Pose{at.x, at.z, line.yaw}.Offset(-(forkHeel_ + halfDepth + 0.03f), 0);
    const Vector3 rest = pallet->transform()->position();
    Log("forks at " + std::to_string(survey_.forklift()->CarriageHeight()) + " bottom " + std::to_string(ForkBottom()) +
        ", in from " + Describe(line) + " to " + Describe(inside));
    co_await Straight(line, inside, false, kCreep, [&] {
        return !held || (held->transform()->position() - rest).magnitude() > 0.25f;
    });
    co_await StopRolling();
    if (!held) co_return;

    Log("in at " + Describe(Here()) + ", pallet moved " + std::to_string((held->transform()->position() - rest).magnitude()));
    // Up, and out backwards the way it came.
    const float restY = held->transform()->position().y;
    co_await ForksTo(survey_.forklift()->CarriageHeight() + kCarryLift);
    co_await Wait(0.3f);
    // Off the floor is enough to carry it: a heavy load may tip the forklift forward a little.
    if (held->transform()->position().y < restY + 0.03f) {
        Log("the pallet did not come up (pitch " + std::to_string(survey_.forklift()->transform()->eulerAngles().x) + ", fork bottom " + std::to_string(ForkBottom()) + ", target " + std::to_string(survey_.forklift()->_forksTargetPosition) + ", forks at " + std::to_string(survey_.forklift()->CarriageHeight()) + ", load at " +
            std::to_string(held->transform()->position().y) + "); trying again");
        co_await TiltTo(false);
        co_await ForksTo(0);
        co_await Straight(Here(), Here().Offset(-1.5f, 0), true, kCreep, {});
        liftAgain_ = true;  // the same pallet again: the next lift usually takes it
        co_return;
    }
    carried_ = index;
    // Tilted back a little once it is up, the load rides against the mast
    // (tilted before, the fork tips would press into the deck).
    co_await TiltTo(true);
    const Pose lifted = Here();
    co_await Straight(lifted, lifted.Offset(-1.0f, 0), true, kCreep, {});
    co_await StopRolling();

    // To the zone, the load's centre onto the zone's centre.
    const Bounds area = LevelSurvey::Area(*zone);
    const Vector3 load = survey_.forklift()->transform()->InverseTransformPoint(held->transform()->position());
    const float loadAlong = load.z;
    carriedAlong_ = loadAlong;
    const Footprint carrying = Footprint::Carrying(loadAlong, 0.62f);
    survey_.BuildGrid();
    survey_.grid().ComputeClearance(std::vector<int>(1, index), true);
    std::vector<RouteGoal> entries;
    // The long run in first; a shorter one only where no long one fits (a
    // dock against a wall, a bay beside loaded ones).
    for (float run : {kLineUp, 2.0f, 1.5f}) {
        RoutePlanner planner(survey_.grid());
        for (int quarter = 0; quarter < 4; ++quarter) {
            const float yaw = 90.0f * quarter;
            Pose final{area.center.x, area.center.z, yaw};
            final = final.Offset(-loadAlong, 0);
            entries.push_back({final.Offset(-run, 0), 0.25f, 6});
        }
        bool fits = false;
        // As loose as the search is about its goals.
        for (const RouteGoal& entry : entries) fits = fits || planner.Fits(entry.pose, carrying, RoutePlanner::Settings{}.margin - 0.2f);
        if (fits) {
            if (run < kLineUp) Log("a run of " + std::to_string(run) + " m into the zone");
            break;
        }
        if (run > 1.5f) entries.clear();
    }
    co_await Travel(entries, carrying, std::vector<int>(1, index), kCarry);
    if (outcome_ != Outcome::Arrived || !held) {
        Log("no way to the zone");
        carried_ = -1;
        co_return;
    }
    co_await StopRolling();
    // A zone on a raised place: the load goes in above it.
    const float loadBottom = LevelSurvey::PalletBox(*held).min().y;
    if (loadBottom < area.min().y + 0.1f) {
        co_await ForksTo(survey_.forklift()->CarriageHeight() + area.min().y + 0.15f - loadBottom);
    }
    const Pose lineUp = NearestGoal(entries).pose;
    co_await LineUp(lineUp);
    Pose drop{area.center.x, area.center.z, lineUp.yaw};
    drop = drop.Offset(-loadAlong, 0);
    Log("zone at " + std::to_string(area.center.x) + "," + std::to_string(area.center.z) + ", in from " + Describe(lineUp) +
        " to " + Describe(drop));
    co_await Straight(lineUp, drop, false, kCreep, [&] {
        const Vector3 p = held->transform()->position();
        return Along(Here(), p.x, p.z) - Along(Here(), area.center.x, area.center.z) >= -0.03f;
    });
    co_await StopRolling();

    // Down until the forks are clear under the deck, then out.
    co_await TiltTo(false);
    const bool onFloor = area.min().y < forkRest_ + 0.05f;
    co_await ForksTo(onFloor ? 0.0f : survey_.forklift()->CarriageHeight() + area.min().y + 0.015f - ForkBottom());
    carried_ = -1;
    setDown_ = true;
    Log("set down: forks " + std::to_string(ForkBottom()) + " load bottom " + std::to_string(LevelSurvey::PalletBox(*held).min().y) +
        " load at " + std::to_string(held->transform()->position().x));
    const Pose set = Here();
    co_await Straight(set, set.Offset(-2.0f, 0), true, kCreep, {});
    co_await StopRolling();
    co_await ForksTo(0);
    survey_.BuildGrid();
}

std::vector<RouteGoal> Autopilot::PalletStands(const Pose& pallet, bool tight) {
    // A long straight run in lines the forks up best; tight aisles leave less room.
    static const float kRuns[] = {kStand, kStand - 1.0f, kStand - 1.8f, kStand - 2.1f};
    static const float kTightRuns[] = {2.9f, 2.7f, 2.5f};
    std::vector<RouteGoal> stands;
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        for (float run : tight ? std::vector<float>(std::begin(kTightRuns), std::end(kTightRuns))
                               : std::vector<float>(std::begin(kRuns), std::end(kRuns))) {
            Pose stand = pallet.Offset(side * run, 0);
            stand.yaw = std::remainder(pallet.yaw + (side > 0 ? 180.0f : 0.0f), 360.0f);
            stands.push_back({stand, 0.25f, 6});
        }
    }
    return stands;
}

const RouteGoal& Autopilot::NearestGoal(const std::vector<RouteGoal>& goals) const {
    const Pose here = Here();
    size_t best = 0;
    float bestScore = 1e9f;
    for (size_t i = 0; i < goals.size(); ++i) {
        const Pose& g = goals[i].pose;
        const float score = std::hypot(g.x - here.x, g.z - here.z) + std::fabs(Pose::YawDifference(g.yaw, here.yaw)) / 30.0f;
        if (score < bestScore) bestScore = score, best = i;
    }
    return goals[best];
}

float Autopilot::PalletHalfDepth(palletBase& pallet, const Pose& along) {
    // The deck's extent along the way the forks go in, from its own box.
    float lo = 1e9f, hi = -1e9f;
    for (Collider* c : pallet.GetComponentsInChildren<Collider>()) {
        if (c->isTrigger() || c->gameObject()->tag() == "PaletaDeliveryPoint") continue;
        const Bounds b = c->bounds();
        for (float x : {b.min().x, b.max().x}) {
            for (float z : {b.min().z, b.max().z}) {
                const float a = Along(along, x, z);
                lo = std::min(lo, a), hi = std::max(hi, a);
            }
        }
    }
    return hi > lo ? (hi - lo) * 0.5f : 0.6f;
}

Coroutine Autopilot::LineUp(Pose line) {
    // As a driver would: a little back along the line and forward again,
    // until the forklift stands square on it.
    // The forks enter a pallet's pockets with some play: 8 cm and 3 degrees do.
    for (int pass = 0; pass < 3; ++pass) {
        const Pose here = Here();
        const float aside = (here.x - line.x) * line.HeadingZ() - (here.z - line.z) * line.HeadingX();
        const float skew = Pose::YawDifference(here.yaw, line.yaw);
        if (std::fabs(aside) < 0.08f && std::fabs(skew) < 3.0f) break;
        Log("lines up: " + std::to_string(aside) + " m aside, " + std::to_string(skew) + " degrees");
        const float speed = carried_ >= 0 ? kCreep : kLineUpSpeed;
        const float back = BackRoom(line, 1.8f);
        if (back < 0.6f) break;  // no room behind to shuffle: as good as it gets
        co_await Straight(line.Offset(0.5f, 0), line.Offset(-back, 0), true, speed, {});
        co_await StopRolling();
        co_await Straight(line.Offset(-back, 0), line, false, speed, {});
        co_await StopRolling();
    }
}

// ================= the mast

Coroutine Autopilot::ForksTo(float height) {
    Forklift_Controller& forklift = *survey_.forklift();
    height = std::clamp(height, 0.0f, forklift._maximumHeight);
    // Heights over the last half second: a carriage that no longer moves
    // is resting on something or at its end.
    // (A loaded carriage climbs slowly: lifting waits a full second, and a
    // heavy load takes half a minute up to a dock's edge.)
    constexpr int kWindow = 50;
    float recent[kWindow];
    int i = 0;
    for (; i < 2500; ++i) {
        const float h = forklift.CarriageHeight();
        recent[i % (height > 0.0f ? kWindow : kWindow / 2)] = h;
        if (height > 0.0f && std::fabs(h - height) < 0.015f) break;
        // All the way down: the forks rest as low as they did at the start,
        // or the carriage's aim is the bottom and it has settled there.
        if (height <= 0.0f && ForkBottom() < forkRest_ + 0.004f) break;
        const int window = height > 0.0f ? kWindow : kWindow / 2;
        if (i >= window) {
            const auto [lo, hi] = std::minmax_element(recent, recent + window);
            const bool settled = *hi - *lo < (height > 0.0f ? 0.004f : 0.002f);
            if (settled && (height > 0.0f || forklift._forksTargetPosition <= 0.0f)) break;
        }
        panel_->Hold(ControlPanel::Up, h < height);
        panel_->Hold(ControlPanel::Down, h > height || height <= 0.0f);
        co_await WaitForFixedUpdate{};
        if (!Attend()) {
            if (ended_) co_return;
        }
    }
    panel_->Hold(ControlPanel::Up, false);
    panel_->Hold(ControlPanel::Down, false);
    Log("forks to " + std::to_string(height) + " in " + std::to_string(i * kStep) + " s: at " +
        std::to_string(forklift.CarriageHeight()) + ", bottom " + std::to_string(ForkBottom()) + ", rest " + std::to_string(forkRest_));
    co_await Wait(0.1f);
}

Coroutine Autopilot::TiltTo(bool back) {
    Forklift_Controller& forklift = *survey_.forklift();
    const float goal = back ? forklift._maximumWychylka : 0.0f;
    if (forklift._targetRotation != goal) {
        // The tilt-back button toggles between upright and tilted back.
        GameObject* buttons = survey_.ui()->angleButton;
        GameObject* button = buttons ? buttons->FindChild("TiltBack") : nullptr;
        if (!panel_->Press(button)) {
            Log("no tilt button on screen");
            co_return;
        }
        co_await WaitForFixedUpdate{};
        panel_->Lift();
    }
    for (int i = 0; i < 150 && std::fabs(forklift._currentRotation - goal) > 1e-4f; ++i) {
        co_await WaitForFixedUpdate{};
        Attend();
    }
}

// ================= driving a route

Coroutine Autopilot::Travel(std::vector<RouteGoal> goals, Footprint footprint, std::vector<int> ignored, float speed) {
    outcome_ = Outcome::Replan;
    for (int attempt = 0; attempt < kAttempts && outcome_ != Outcome::Arrived && !ended_; ++attempt) {
        survey_.grid().ComputeClearance(ignored, !gatesShut_);
        RoutePlanner planner(survey_.grid());
        RoutePlanner::Settings settings;
        const auto began = std::chrono::steady_clock::now();
        Route route = planner.Plan(Here(), goals, footprint, settings);
        if (!route.found && route.expanded >= settings.maxExpanded && attempt == 0) {
            // A long way round (through a door and about) may need more: once.
            settings.maxExpanded *= 2;
            route = planner.Plan(Here(), goals, footprint, settings);
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        ++routes_;
        Log("route of " + std::to_string(route.points.size()) + " poses, " + std::to_string(route.expanded) +
            " searched in " + std::to_string(ms) + " ms, from " + Describe(Here()) + " to " + (route.found ? Describe(route.points.back().pose) : "-"));
        if (!route.found) {
            if (verbose) {
                Log("no route; the floor:\n" + planner.Map(Here(), goals, footprint));
                for (const RouteGoal& goal : goals) {
                    std::string discs;
                    for (const Footprint::Disc& d : footprint.discs) {
                        const Pose c = goal.pose.Offset(d.along, 0);
                        discs += " " + std::to_string(survey_.grid().Clearance(c.x, c.z) - d.radius).substr(0, 5);
                    }
                    Log("  goal " + Describe(goal.pose) + " room past each disc" + discs);
                }
            }
            // Room to think: move off a little, to the end with more room, and look again.
            // A way that stuck last time is not tried again at once.
            bool back = Room(true) >= Room(false);
            if (backOffStuck_) back = !lastBackOff_;
            co_await Straight(Here(), Here().Offset(back ? -0.8f : 0.8f, 0), back, kCreep, {});
            backOffStuck_ = outcome_ == Outcome::Stalled;
            lastBackOff_ = back;
            co_await StopRolling();
            survey_.BuildGrid();
            outcome_ = Outcome::Replan;  // backing off is not arriving
            continue;
        }
        co_await Follow(route, speed, {}, true);
        if (outcome_ == Outcome::Stalled) {
            co_await Straight(Here(), Here().Offset(route.points.back().reverse ? 0.6f : -0.6f, 0), !route.points.back().reverse, kCreep, {});
            outcome_ = Outcome::Stalled;
        }
        if (outcome_ != Outcome::Arrived) survey_.BuildGrid();
    }
    if (ended_) outcome_ = Outcome::Ended;
}

Coroutine Autopilot::Straight(Pose from, Pose to, bool reverse, float speed, std::function<bool()> stop) {
    Route line;
    const float length = std::hypot(to.x - from.x, to.z - from.z);
    const int n = std::max(2, static_cast<int>(length / 0.25f) + 1);
    const float yaw = reverse ? from.yaw : Pose::YawTowards(to.x - from.x, to.z - from.z);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        line.points.push_back({{from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t, length > 0.05f ? yaw : from.yaw}, reverse});
    }
    line.found = true;
    co_await Follow(line, speed, stop, false);
}

float Autopilot::SteerTowards(Pose reference, bool reverse, float tx, float tz) const {
    // Pure pursuit about the fixed axle: the arc through the target point.
    Pose travel = reference;
    if (reverse) travel.yaw += 180;
    const float dx = tx - travel.x, dz = tz - travel.z;
    const float distance = std::max(0.3f, std::hypot(dx, dz));
    const float alpha = Pose::YawDifference(Pose::YawTowards(dx, dz), travel.yaw) * Pose::kRad;
    const float curvature = 2.0f * std::sin(alpha) / distance;
    const float angle = std::atan(curvature * wheelbase_) / Pose::kRad;
    const float turn = angle / std::max(1.0f, survey_.forklift()->maxSteeringAngle);
    return reverse ? -turn : turn;
}

Coroutine Autopilot::ThroughDoor(LevelSurvey::Gate gate) {
    // The door's sensors stand in bands on either side of its opening: from
    // a stand square to the door beyond the near band, the way in crosses
    // it (which opens the door) and the way through crosses the far one.
    std::vector<Vector3> sensors;
    for (BigDoor* sensor : survey_.DoorSensors(*gate.door)) sensors.push_back(LevelSurvey::Area(*sensor->gameObject()).center);
    if (sensors.size() < 2) co_return;
    for (BigDoor* sensor : survey_.DoorSensors(*gate.door)) {
        const Bounds b = LevelSurvey::Area(*sensor->gameObject());
        char text[120];
        std::snprintf(text, sizeof text, "door sensor from (%.2f, %.2f) to (%.2f, %.2f)", b.min().x, b.min().z, b.max().x, b.max().z);
        Log(text);
    }
    const Pose here = Here();
    auto distance = [&](const Vector3& p) { return std::hypot(p.x - here.x, p.z - here.z); };
    if (distance(sensors[1]) < distance(sensors[0])) std::swap(sensors[0], sensors[1]);
    const Vector3 near = sensors[0], far = sensors[1];
    const float yaw = Pose::YawTowards(far.x - near.x, far.z - near.z);
    std::vector<int> ignored;
    if (carried_ >= 0) ignored.push_back(carried_);
    const Footprint footprint = carried_ >= 0 ? Footprint::Carrying(carriedAlong_, 0.62f) : Footprint::Forklift();
    survey_.grid().ComputeClearance(ignored, true);
    RoutePlanner planner(survey_.grid());
    // Nose first where there is room for it outside the band, else tail
    // first (the tail sits closer to the forklift's middle).
    bool backwards = false;
    Pose approach = Pose{near.x, near.z, yaw}.Offset(-3.4f, 0);
    if (!planner.Fits(approach, footprint, 0.05f)) {
        backwards = true;
        approach = Pose{near.x, near.z, yaw}.Offset(-2.6f, 0);
        approach.yaw = std::remainder(yaw + 180.0f, 360.0f);
    }
    std::vector<RouteGoal> goals(1, RouteGoal{approach, 0.3f, 6});
    // No room square to the door: out of the band to one side, and the
    // next way through the door enters it from there.
    const bool aside = !planner.Fits(approach, footprint, 0.05f);
    if (aside) {
        goals.clear();
        // Along the wall, far enough that the tail or the nose is clear of the band too.
        for (float side : {-4.6f, 4.6f}) {
            for (float turn : {-90.0f, 90.0f}) {
                Pose stand = Pose{near.x, near.z, yaw}.Offset(-0.3f, side);
                stand.yaw = std::remainder(yaw + turn, 360.0f);
                goals.push_back({stand, 0.4f, 20});
            }
        }
    }
    const Pose beyond = Pose{far.x, far.z, approach.yaw}.Offset(backwards ? -1.0f : 1.0f, 0);
    throughDoor_ = true;
    // The stand is on this side of the door: the way there does not pass it.
    gatesShut_ = true;
    co_await Travel(goals, footprint, ignored, carried_ >= 0 ? kCarry : kCruise);
    gatesShut_ = false;
    if (aside && outcome_ == Outcome::Arrived) {
        // Back along the wall into the band: that entry opens the door.
        co_await StopRolling();
        const Pose at = Here();
        const bool reverse = Along(at, near.x, near.z) < 0;
        Log("out of the door's band to one side, at " + Describe(at) + "; into it again");
        Pose into{near.x, near.z, at.yaw};
        co_await Straight(at, into, reverse, kLineUpSpeed, {});
        co_await StopRolling();
    } else if (outcome_ == Outcome::Arrived) {
        co_await StopRolling();
        BigDoor& door = *gate.door;
        // Outside the band the next entry toggles the door: wait for it to
        // stand still, and an open door is entered once to shut it first.
        for (int round = 0; round < 3 && !ended_; ++round) {
            for (int i = 0; i < 500 && (door._state == BigDoor::State::Opening || door._state == BigDoor::State::Closing); ++i) {
                co_await WaitForFixedUpdate{};
                Attend();
            }
            if (door._state != BigDoor::State::Open) break;
            Log("the door stands open: into its band and out again to shut it first");
            const Pose out = Here();
            co_await Straight(out, Pose{near.x, near.z, out.yaw}, backwards, kLineUpSpeed, {});
            co_await StopRolling();
            co_await Straight(Here(), out, !backwards, kLineUpSpeed, {});
            co_await StopRolling();
        }
        Log(std::string("through the door ") + (backwards ? "backwards " : "") + "from " + Describe(Here()) + " to " + Describe(beyond));
        co_await Straight(Here(), beyond, backwards, carried_ >= 0 ? kCarry : kCruise, {});
        co_await StopRolling();
    }
    throughDoor_ = false;
}

Coroutine Autopilot::ThroughBoom(LevelSurvey::Gate gate) {
    // A plate raises its boom once it has been held down for a second, and
    // lowers it a second after it is let go: the forklift stands square to
    // the arm with an axle on the near plate, waits for the arm to go up and
    // drives straight through before it comes down again.
    const Bounds arm = gate.shut;
    const bool alongX = arm.size().x >= arm.size().z;
    const Pose here = Here();
    auto across = [&](float x, float z) { return alongX ? z - arm.center.z : x - arm.center.x; };
    PressurePlate* plate = nullptr;
    float best = 1e9f;
    for (const Ref<PressurePlate>& p : gate.plates) {
        if (!p) continue;
        const Vector3 c = p->transform()->position();
        // On the forklift's side of the arm, the nearest.
        if (across(c.x, c.z) * across(here.x, here.z) <= 0) continue;
        const float d = std::hypot(c.x - here.x, c.z - here.z);
        if (d < best) best = d, plate = p.get();
    }
    if (!plate) co_return;
    Bounds top;
    for (Collider* c : plate->GetComponentsInChildren<Collider>()) top = c->bounds();
    const Vector3 centre = plate->transform()->position();
    const float side = across(centre.x, centre.z) > 0 ? 1.0f : -1.0f;
    // Towards the arm, from the plate's side.
    const float yaw = alongX ? (side > 0 ? 180.0f : 0.0f) : (side > 0 ? -90.0f : 90.0f);
    const Pose line{alongX ? centre.x : arm.center.x, alongX ? arm.center.z : centre.z, yaw};
    // Along the way towards the arm, with the arm's line at 0: where the
    // plate lies, and where the forklift's middle may stand so that both
    // axles are on it and nothing reaches the arm. Empty forks at the floor
    // pass under an arm that high, so the nose may go first up to the mast;
    // a load goes tail first.
    const Vector3 lo = top.min(), hi = top.max();
    const float plateNear = alongX ? std::min(std::fabs(lo.z - line.z), std::fabs(hi.z - line.z))
                                   : std::min(std::fabs(lo.x - line.x), std::fabs(hi.x - line.x));
    const float plateFar = alongX ? std::max(std::fabs(lo.z - line.z), std::fabs(hi.z - line.z))
                                  : std::max(std::fabs(lo.x - line.x), std::fabs(hi.x - line.x));
    const bool underArm = carried_ < 0 && arm.min().y > 0.6f;
    const bool backwards = !underArm;
    // The axles lie at `first` and `first - wheelbase` along the heading.
    const float first = backwards ? -axleAlong_ + wheelbase_ : axleAlong_;
    const float reach = backwards ? 1.3f : forkHeel_;
    // -m is the middle's distance before the arm's line.
    const float most = -(reach + 0.25f);
    const float mLo = -(plateFar - 0.1f) - (first - wheelbase_), mHi = -(plateNear + 0.1f) - first;
    const float m = std::min(most, 0.5f * (mLo + std::min(mHi, most)));
    Pose stand = line.Offset(m, 0);
    if (backwards) stand.yaw = std::remainder(yaw + 180.0f, 360.0f);
    const bool both = m >= mLo - 1e-3f && m <= mHi + 1e-3f;
    std::vector<int> ignored;
    if (carried_ >= 0) ignored.push_back(carried_);
    const Footprint footprint = carried_ >= 0 ? Footprint::Carrying(carriedAlong_, 0.62f) : Footprint::Forklift();
    throughDoor_ = true;
    char text[96];
    std::snprintf(text, sizeof text, " (plate from (%.2f, %.2f) to (%.2f, %.2f))", top.min().x, top.min().z, top.max().x, top.max().z);
    Log(std::string("onto the plate at ") + Describe(stand) + (backwards ? ", tail first" : "") + (both ? "" : ", one axle on it") + text);
    std::vector<RouteGoal> goals(1, RouteGoal{stand, 0.25f, 6});
    // Up to the plate and lining up on it, the arm stands where it is: down.
    gatesShut_ = true;
    co_await Travel(goals, footprint, ignored, carried_ >= 0 ? kCarry : kCruise);
    if (outcome_ == Outcome::Arrived) {
        co_await StopRolling();
        co_await LineUp(stand);
        gatesShut_ = false;
        // Square on the line, and onto the spot along it.
        const float off = Along(stand, Here().x, Here().z) * (backwards ? -1.0f : 1.0f);
        if (std::fabs(off) > 0.06f) co_await Straight(Here(), stand, (off > 0) != backwards, kCreep, {});
        co_await StopRolling();
        for (int i = 0; i < 300 && !GateOpen(gate) && !ended_; ++i) {
            co_await WaitForFixedUpdate{};
            Attend();
        }
        // Clear of the arm by a metre: past it at once, before the plate lets it down.
        const float past = (backwards ? (carried_ >= 0 ? carriedAlong_ + 0.95f : 2.15f) : 1.3f) + 1.0f;
        const Pose beyond = Pose{line.x, line.z, Here().yaw}.Offset(backwards ? -past : past, 0);
        Log(std::string("the boom is ") + (GateOpen(gate) ? "up" : "still down") + "; through it to " + Describe(beyond));
        co_await Straight(Here(), beyond, backwards, carried_ >= 0 ? 1.0f : kCruise, {});
        co_await StopRolling();
    }
    throughDoor_ = gatesShut_ = false;
}

float Autopilot::BackRoom(Pose line, float most) {
    // The grid's clearance counts the load the forklift carries as its own.
    std::vector<int> ignored;
    if (carried_ >= 0) ignored.push_back(carried_);
    survey_.grid().ComputeClearance(ignored, !gatesShut_);
    RoutePlanner planner(survey_.grid());
    // Backing along the line, the forks only go where the body was.
    const Footprint body = snug_ && carried_ < 0 ? Footprint::SnugBody() : Footprint::Body();
    float room = 0;
    for (float d = 0.1f; d <= most + 1e-3f; d += 0.1f) {
        if (!planner.Fits(line.Offset(-d, 0), body, 0.05f)) break;
        room = d;
    }
    return room;
}

float Autopilot::Room(bool behind) const {
    // The clearance just past the tail or the nose, on the grid as last computed.
    const Pose p = Here().Offset(behind ? -1.6f : 2.4f, 0);
    return survey_.grid().Clearance(p.x, p.z);
}

bool Autopilot::GateOpen(const LevelSurvey::Gate& gate) const {
    if (gate.door) return gate.door->_state == BigDoor::State::Open;
    if (!gate.boom) return true;
    // A boom is up when its arm no longer lies across the way.
    float top = -1e6f;
    for (Collider* c : gate.boom->GetComponentsInChildren<Collider>()) {
        if (!c->isTrigger()) top = std::max(top, c->bounds().max().y);
    }
    return top > gate.shut.max().y + 1.0f;
}

bool Autopilot::GateAhead(const Route& route, size_t from, float& distance, const LevelSurvey::Gate*& found) const {
    distance = 0;
    // Only a route that passes through a gate waits for it, not one that
    // brushes past its wall: where the forklift's middle goes through it.
    const Footprint body{{{0.0f, 0.3f}}};
    for (size_t i = from; i < route.points.size() && distance < 4.0f; ++i) {
        if (i > from) {
            const Pose& a = route.points[i - 1].pose;
            const Pose& b = route.points[i].pose;
            distance += std::hypot(b.x - a.x, b.z - a.z);
        }
        for (const LevelSurvey::Gate& gate : survey_.gates()) {
            for (const Footprint::Disc& disc : body.discs) {
                const Pose c = route.points[i].pose.Offset(disc.along, 0);
                const Vector3 lo = gate.shut.min(), hi = gate.shut.max();
                const float ex = std::max({lo.x - c.x, 0.0f, c.x - hi.x}), ez = std::max({lo.z - c.z, 0.0f, c.z - hi.z});
                if (ex * ex + ez * ez < disc.radius * disc.radius) {
                    found = &gate;
                    return true;
                }
            }
        }
    }
    return false;
}

Coroutine Autopilot::Follow(Route route, float speed, std::function<bool()> stop, bool watch) {
    outcome_ = Outcome::Arrived;
    const auto& points = route.points;
    size_t begin = 0;
    while (begin + 1 < points.size()) {
        const bool reverse = points[begin + 1].reverse;
        size_t end = begin + 1;
        while (end + 1 < points.size() && points[end + 1].reverse == reverse) ++end;
        size_t nearest = begin;
        float stalled = 0, waited = 0;
        int traced = 0;
        for (;;) {
            co_await WaitForFixedUpdate{};
            if (!Attend()) {
                if (ended_) {
                    outcome_ = Outcome::Ended;
                    co_return;
                }
                continue;
            }
            if (stop && stop()) {
                Log("stops where it should, at " + Describe(Here()));
                co_await StopRolling();
                co_return;
            }
            const Pose here = Here();
            auto distanceTo = [&](size_t i) { return std::hypot(points[i].pose.x - here.x, points[i].pose.z - here.z); };
            for (size_t i = nearest + 1; i <= end && i < nearest + 8; ++i) {
                if (distanceTo(i) <= distanceTo(nearest)) nearest = i;
            }
            // Past the end of this stretch, measured along its last heading.
            const Pose& last = points[end].pose;
            const float beyond = Along(last, here.x, here.z) * (reverse ? -1.0f : 1.0f);
            float remaining = 0;
            for (size_t i = nearest; i < end; ++i) {
                remaining += std::hypot(points[i + 1].pose.x - points[i].pose.x, points[i + 1].pose.z - points[i].pose.z);
            }
            // (Only near the end: a stretch that turns far round starts "past" its end's heading.)
            if ((beyond > -0.04f && remaining < 1.0f) || (nearest == end && distanceTo(end) < 0.08f)) {
                Log("end of a stretch at " + Describe(here));
                break;
            }
            if (distanceTo(nearest) > 0.9f) {
                outcome_ = Outcome::Replan;
                Log("off the route");
                co_await StopRolling();
                co_return;
            }
            // The point to steer at, ahead on the route (and past its end on the last heading).
            const float v = std::fabs(Speed());
            // Straight runs look further ahead: they must end square, not quick.
            float look = std::clamp(1.0f + 0.5f * v, watch ? 1.0f : 1.6f, 1.8f);
            size_t target = nearest;
            float travelled = 0;
            while (target < end && travelled < look) {
                travelled += std::hypot(points[target + 1].pose.x - points[target].pose.x, points[target + 1].pose.z - points[target].pose.z);
                ++target;
            }
            Pose aim = points[target].pose;
            if (travelled < look) aim = aim.Offset((look - travelled) * (reverse ? -1.0f : 1.0f), 0);
            const Pose axle = here.Offset(axleAlong_, 0);
            const Pose aimAxle = aim.Offset(axleAlong_, 0);
            // From a standstill at full lock the drive wheels may not turn: straight first.
            const float turn = stalled > 0.3f ? 0.0f : SteerTowards(axle, reverse, aimAxle.x, aimAxle.z);
            panel_->Steer(turn);
            if (verbose && ++traced % 10 == 0) {
                Log("  at " + Describe(here) + " aim " + Describe(aim) + " turn " + std::to_string(turn) + " v " + std::to_string(Speed()) + " pedal " +
                    std::to_string(survey_.ui()->GetForwardButtonSpeed()) + "/" + std::to_string(survey_.ui()->GetReverseButtonSpeed()));
            }

            // Doors and booms: stop short of one that is not open yet.
            float gateDistance = 0;
            const LevelSurvey::Gate* gate = nullptr;
            bool hold = false;
            // The nose (or the tail, backing) reaches the gate before the middle does.
            const float reach = (reverse ? 1.3f : 2.1f) + 0.6f + v * v;
            const bool gateAhead = GateAhead(route, nearest, gateDistance, gate) && !GateOpen(*gate);
            // A boom is not driven up to: its plate is, well before the arm.
            if (gateAhead && gate->boom && !gate->plates.empty() && gateDistance < reach + 2.0f && !throughDoor_) {
                Log("a boom ahead is down; onto its plate and through it");
                co_await StopRolling();
                co_await ThroughBoom(*gate);
                outcome_ = Outcome::Replan;
                co_return;
            }
            if (gateAhead && gateDistance < reach) {
                hold = true;
                // A door on its way open is worth the wait.
                const bool opening = gate->door && gate->door->_state == BigDoor::State::Opening;
                waited = opening ? 0.0f : waited + kStep;
                // A shut door stays shut for a forklift that waits in its sensor.
                const bool shutDoor = gate->door && gate->door->_state == BigDoor::State::Closed;
                if (shutDoor && waited > 1.0f && !throughDoor_) {
                    Log("the door stays shut; out of its sensor and straight through it");
                    co_await StopRolling();
                    co_await ThroughDoor(*gate);
                    outcome_ = Outcome::Replan;
                    co_return;
                }
                if (verbose && gate->boom && static_cast<int>(waited / kStep) % 50 == 1) {
                    std::string plates;
                    for (const Ref<PressurePlate>& plate : gate->plates) {
                        if (!plate) continue;
                        const Vector3 at = plate->transform()->position();
                        char text[96];
                        std::snprintf(text, sizeof text, " (%.2f, %.2f) sunk %.3f%s", at.x, at.z, plate->transform()->localPosition().y,
                                      plate->_isActivated ? " on" : "");
                        plates += text;
                    }
                    Log("waits at a boom; its plates" + plates);
                }
                if (waited > 6.0f) {
                    // Nothing opened it: back out of its sensor and come again.
                    Log("the way stays shut (door state " + std::to_string(gate->door ? static_cast<int>(gate->door->_state) : -1) +
                        "); backing off");
                    co_await StopRolling();
                    // Out past the reach of a door's sensor, so that coming again enters it again.
                    co_await Straight(Here(), Here().Offset(reverse ? 4.5f : -4.5f, 0), !reverse, kCruise, {});
                    outcome_ = Outcome::Replan;
                    co_return;
                }
            }
            const RodeoPilot::Way way = RodeoPilot::GiveWay(*this, route, nearest, speed, watch);
            if (way == RodeoPilot::Way::Escape) {
                co_await RodeoPilot::Escape(*this);
                outcome_ = Outcome::Replan;
                co_return;
            }
            hold = hold || way == RodeoPilot::Way::Hold;
            const float wanted = hold ? 0.0f : std::min(speed, 0.2f + std::sqrt(2.0f * 0.6f * std::max(std::min(remaining, -beyond), 0.0f)));
            const float moving = Speed() * (reverse ? -1.0f : 1.0f);
            const bool push = moving < wanted;
            panel_->Hold(reverse ? ControlPanel::Brake : ControlPanel::Forward, push);
            panel_->Hold(reverse ? ControlPanel::Forward : ControlPanel::Brake, false);
            stalled = push && std::fabs(moving) < 0.03f ? stalled + kStep : 0;
            if (stalled > 1.5f) {
                outcome_ = Outcome::Stalled;
                Log("stuck at " + Describe(here) + (reverse ? " backing" : " forward") + " remaining " +
                    std::to_string(remaining) + " beyond " + std::to_string(beyond) + " segment end " + Describe(last) +
                    " pedals " + std::to_string(survey_.ui()->GetControls("forward")) + std::to_string(survey_.ui()->GetControls("brake")));
                co_await StopRolling();
                co_return;
            }
            const std::vector<const GameObject*> moved = watch && carried_ < 0 ? survey_.Moved() : std::vector<const GameObject*>{};
            if (!moved.empty()) {
                outcome_ = Outcome::Replan;
                Log("something moved: " + moved.front()->name() + " at " + std::to_string(moved.front()->transform()->position().x) + "," +
                    std::to_string(moved.front()->transform()->position().z));
                co_await StopRolling();
                co_return;
            }
        }
        co_await StopRolling();
        begin = end;
    }
}
