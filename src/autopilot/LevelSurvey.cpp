/*
 * Finds the objects of the running level and answers questions about them for the autopilot. Find
 * has to succeed first, since most of the queries go through the references it stores; a level is
 * run by either a LevelManager or a rodeo manager, and the pallet queries choose between them.
 * BuildGrid then sorts the scene's colliders into the floor grid, adds the gates where they stand
 * shut, and notes where the movable things are. Moved compares against that note, which tells the
 * caller what has shifted since the grid was made.
 */
#include "autopilot/LevelSurvey.h"

#include <algorithm>

#include "autopilot/RodeoPilot.h"
#include "autopilot/SeasonalPilot.h"
#include "forklift/Forklift_Controller.h"
#include "level/CollectibleObject.h"
#include "level/LevelManager.h"
#include "level/TimePenaltyOnCollision.h"
#include "level/checkpoint.h"
#include "level/palletBase.h"
#include "level/paletaDolna.h"
#include "level/tutorialElement.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"
#include "props/BigDoor.h"
#include "props/Mechanism.h"
#include "props/PressurePlate.h"
#include "rodeo/RodeoLevelManager.h"

namespace {
// Colliders lower than this are floor, plates and rollers; higher than the
// other one pass over the forklift's roof.
constexpr float kFloorTop = 0.1f, kRoof = 2.4f;
// A crash object counts this much wider: brushing it is a crash.
constexpr float kCrashRoom = 0.25f;

template <typename F>
void ForEachRoot(F&& f) {
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (const auto& root : scene->roots()) f(*root);
    }
}

// Searches every loaded scene afresh on each call, so the result reflects the moment. The pointers
// are plain ones and are meant for use at once, not for keeping.
template <typename T>
std::vector<T*> AllActive() {
    std::vector<T*> found;
    ForEachRoot([&](GameObject& root) {
        for (T* c : root.GetComponentsInChildren<T>()) found.push_back(c);
    });
    return found;
}

// Bounds takes a centre and a full size: spans 0 to 2 and 5 to 6 along an axis join into centre 3,
// size 6.
Bounds Union(const Bounds& a, const Bounds& b) {
    Vector3 lo = Vector3::Min(a.min(), b.min()), hi = Vector3::Max(a.max(), b.max());
    return Bounds((lo + hi) * 0.5f, hi - lo);
}
}  // namespace

// Each call looks everything up again, so it can be repeated until the level is up. One of the two
// managers is enough, but the interface and the forklift are both required.
bool LevelSurvey::Find() {
    GameObject* root = GameObject::Find("UI Root");
    ui_ = root ? root->GetComponent<UIManager>() : nullptr;
    GameObject* lm = GameObject::Find("LevelManager");
    manager_ = lm ? lm->GetComponent<LevelManager>() : nullptr;
    GameObject* forklift = GameObject::Find("Forklift");
    forklift_ = forklift ? forklift->GetComponentInChildren<Forklift_Controller>() : nullptr;
    rodeo_ = RodeoPilot::Manager();
    return ui_ && (manager_ || rodeo_) && forklift_;
}

Forklift_Controller* LevelSurvey::forklift() const { return forklift_.get(); }
UIManager* LevelSurvey::ui() const { return ui_.get(); }
LevelManager* LevelSurvey::manager() const { return manager_.get(); }
RodeoLevelManager* LevelSurvey::rodeo() const { return rodeo_.get(); }

// Needs one of the managers to be there; palletCount checks for that before it calls this. The
// rodeo manager is preferred if both exist.
const std::vector<Ref<palletBase>>& LevelSurvey::pallets() const { return rodeo_ ? rodeo_->_pallets : manager_->_pallets; }

int LevelSurvey::palletCount() const { return manager_ || rodeo_ ? static_cast<int>(pallets().size()) : 0; }

// The index must lie below palletCount, as nothing checks it here. An entry may be empty, which
// BuildGrid allows for as well.
palletBase* LevelSurvey::Pallet(int index) const { return pallets()[static_cast<size_t>(index)].get(); }

bool LevelSurvey::Delivered(int index) const {
    return (rodeo_ ? rodeo_->_palletsDeliveryStatus : manager_->_palletsDeliveryStatus)[static_cast<size_t>(index)];
}

GameObject* LevelSurvey::ZoneOf(int index) const {
    if (rodeo_) return RodeoPilot::ZoneOf(*rodeo_, index);
    const auto& zones = manager_->_palletsDeliveryLocations;
    // In reversed mode every pallet shares the first zone, so the index is dropped. A pallet with
    // no zone of its own in the list gets null.
    const size_t i = manager_->_ReversedMode ? 0 : static_cast<size_t>(index);
    return i < zones.size() ? zones[i].get() : nullptr;
}

// Joins the boxes of all triggers on the object and its children. The first trigger replaces the
// starting box instead of joining it, so the object's own position does not stretch the area; with
// no trigger the result is a box of zero size at that position.
Bounds LevelSurvey::Area(GameObject& go) {
    Bounds area(go.transform()->position(), Vector3::zero());
    bool first = true;
    for (Collider* c : go.GetComponentsInChildren<Collider>()) {
        if (!c->isTrigger()) continue;
        area = first ? c->bounds() : Union(area, c->bounds());
        first = false;
    }
    return area;
}

Bounds LevelSurvey::PalletBox(palletBase& pallet) {
    Bounds box(pallet.transform()->position(), Vector3::zero());
    bool first = true;
    for (Collider* c : pallet.GetComponentsInChildren<Collider>()) {
        // Triggers and the colliders tagged as delivery points are not part of the pallet's body
        // and would make the box too large.
        if (c->isTrigger() || c->gameObject()->tag() == "PaletaDeliveryPoint") continue;
        box = first ? c->bounds() : Union(box, c->bounds());
        first = false;
    }
    return box;
}

// The manager's finish is taken first, if it is shown. Otherwise the tutorial zone that ends the
// route serves, and null means that there is nowhere to park yet.
GameObject* LevelSurvey::Finish() const {
    if (manager_ && manager_->_finishLocation && manager_->_finishLocation->activeInHierarchy()) {
        return manager_->_finishLocation.get();
    }
    for (tutorialElement* zone : AllActive<tutorialElement>()) {
        if (zone->_tutorialID == tutorialElement::kEndOfRoute) return zone->gameObject();
    }
    return nullptr;
}

std::vector<BigDoor*> LevelSurvey::DoorSensors(const BigDoor& door) const {
    std::vector<BigDoor*> sensors;
    for (BigDoor* sensor : AllActive<BigDoor>()) {
        // A sensor is itself a BigDoor whose _bd points to the door it works, while a leaf has no
        // _bd. The same test tells leaves from sensors in MarkCollider and BuildGrid.
        if (sensor->_bd.get() == &door) sensors.push_back(sensor);
    }
    return sensors;
}

GameObject* LevelSurvey::NextCheckpoint() const {
    if (!manager_ || !manager_->_thisIsTraining) return nullptr;
    const int current = manager_->_currentCheckpoint;
    const auto& gates = manager_->_Checkpoints;
    // The index runs past the end of the list once the last checkpoint is behind.
    if (current < 0 || current >= static_cast<int>(gates.size())) return nullptr;
    checkpoint* gate = gates[static_cast<size_t>(current)].get();
    if (!gate || gate->_fired || !gate->gameObject()->activeInHierarchy()) return nullptr;
    return gate->gameObject();
}

bool LevelSurvey::LettersOpenTheFinish() const { return manager_ && manager_->_thisIsChallengesTrainingFork; }

std::vector<tutorialElement*> LevelSurvey::TutorialZones() const {
    std::vector<tutorialElement*> zones;
    for (tutorialElement* zone : AllActive<tutorialElement>()) {
        Collider* trigger = zone->GetComponent<Collider>();
        // A zone whose collider is missing or switched off has nothing left to drive into, and the
        // end of the route is left to Finish.
        if (zone->_tutorialID == tutorialElement::kEndOfRoute || !trigger || !trigger->enabled()) continue;
        if (LocksForGood(zone->_tutorialID)) continue;
        zones.push_back(zone);
    }
    std::sort(zones.begin(), zones.end(), [](auto* a, auto* b) { return a->_tutorialID < b->_tutorialID; });
    return zones;
}

// Dialogue 12 opened by a zone comes without the foreman's window, so its
// Next button never shows and the controls stay locked: such a zone is
// kept out of, as a player who knew would.
bool LevelSurvey::LocksForGood(int tutorialId) { return tutorialId == 12; }

std::vector<CollectibleObject*> LevelSurvey::Collectibles() const {
    std::vector<CollectibleObject*> items;
    for (CollectibleObject* item : AllActive<CollectibleObject>()) {
        if (!item->_collected) items.push_back(item);
    }
    return items;
}

// Decides what a collider counts as, and the first test that fits wins, so the order matters.
// Things that can be driven through drop out first, then the moving gates, then pallets and crash
// objects get their own marks, and whatever is left is solid.
void LevelSurvey::MarkCollider(Collider& collider) {
    const Bounds b = collider.bounds();
    // These are world heights, so the floor is taken to lie near y = 0. A beam from 2.5 m up is
    // left out, one from 2.3 m up is marked.
    if (b.max().y < kFloorTop || b.min().y > kRoof) return;
    if (collider.GetComponentInParent<CollectibleObject>() || SeasonalPilot::Passable(collider) || RodeoPilot::Passable(collider)) return;
    if (BigDoor* door = collider.GetComponentInParent<BigDoor>(); door && !door->_bd) return;  // a gate, marked shut
    // Booms are left out like door leaves, because BuildGrid marks them from their recorded shut
    // boxes wherever they stand now.
    if (collider.GetComponentInParent<Mechanism>()) return;
    if (palletBase* pallet = collider.GetComponentInParent<palletBase>()) {
        for (size_t i = 0; i < pallets().size(); ++i) {
            if (pallets()[i].get() == pallet) {
                // The mark carries the place in the list, so pallet 3 becomes 103. A pallet that
                // is not in the list falls through to the tests below and ends as a crash object
                // or solid.
                grid_.Mark(b, static_cast<int16_t>(FloorGrid::kPallet + i));
                return;
            }
        }
    }
    if (collider.GetComponentInParent<TimePenaltyOnCollision>()) {
        grid_.Mark(b, FloorGrid::kCrash, kCrashRoom);
        return;
    }
    grid_.Mark(b, FloorGrid::kSolid);
}

// Can be called again whenever things have moved: the grid and the list of movables are made anew,
// while the gates stay as first recorded. It needs a successful Find, because the pallets are read
// through the manager.
void LevelSurvey::BuildGrid() {
    Transform* own = forklift_ ? forklift_->transform()->root() : nullptr;
    std::vector<Collider*> colliders;
    bool first = true;
    Bounds extent;
    for (Collider* c : AllActive<Collider>()) {
        // The forklift's own colliders are skipped, or it would stand inside an obstacle of its
        // own making.
        if (c->isTrigger() || dynamic_cast<WheelCollider*>(c) || c->transform()->root() == own) continue;
        colliders.push_back(c);
        extent = first ? c->bounds() : Union(extent, c->bounds());
        first = false;
    }
    // The gates as they stand shut, recorded the first time round.
    if (gates_.empty()) {
        // Later builds reuse these boxes, so the first one has to run while the doors and booms
        // are shut. Doors with a _bd are only sensors and do not bar the way.
        for (BigDoor* door : AllActive<BigDoor>()) {
            if (door->_bd) continue;
            Gate gate{door, nullptr, Bounds(door->transform()->position(), Vector3::zero()), {}};
            bool any = false;
            for (Collider* c : door->GetComponentsInChildren<Collider>()) {
                if (c->isTrigger()) continue;
                gate.shut = any ? Union(gate.shut, c->bounds()) : c->bounds();
                any = true;
            }
            // A gate without a solid collider cannot stop the forklift and is not recorded.
            if (any) gates_.push_back(gate);
        }
        for (Mechanism* boom : AllActive<Mechanism>()) {
            Gate gate{nullptr, boom, Bounds(boom->transform()->position(), Vector3::zero()), {}};
            bool any = false;
            for (Collider* c : boom->GetComponentsInChildren<Collider>()) {
                if (c->isTrigger()) continue;
                gate.shut = any ? Union(gate.shut, c->bounds()) : c->bounds();
                any = true;
            }
            // The plates that work this boom are kept with it, so that whoever reads the gate
            // knows what opens it.
            for (PressurePlate* plate : AllActive<PressurePlate>()) {
                if (plate->_Mechanism.get() == boom) gate.plates.push_back(plate);
            }
            if (any) gates_.push_back(gate);
        }
    }
    // Half a metre is added all round, which leaves about five cells of free floor beyond the
    // outermost collider.
    grid_.Reset(extent.min().x - 0.5f, extent.min().z - 0.5f, extent.max().x + 0.5f, extent.max().z + 0.5f);
    for (Collider* c : colliders) MarkCollider(*c);
    // Marked after the colliders, so a gate takes over cells held by a pallet or crash object,
    // while solid cells stay solid.
    for (const Gate& gate : gates_) grid_.Mark(gate.shut, FloorGrid::kGate);
    RodeoPilot::MarkPeople(rodeo_.get(), grid_);
    for (tutorialElement* zone : AllActive<tutorialElement>()) {
        Collider* trigger = zone->GetComponent<Collider>();
        // Marking the zone as solid makes routes go around it, since it would lock the controls
        // for good.
        if (trigger && trigger->enabled() && LocksForGood(zone->_tutorialID)) grid_.Mark(trigger->bounds(), FloorGrid::kSolid);
    }

    // This list and the positions taken below run in parallel; Moved matches them by index, so
    // both have to be renewed together.
    movables_.clear();
    for (const auto& pallet : pallets()) {
        if (pallet) movables_.push_back(pallet->gameObject());
    }
    for (TimePenaltyOnCollision* crash : AllActive<TimePenaltyOnCollision>()) movables_.push_back(crash->gameObject());
    movablesAtBuild_ = MovablePositions();
}

std::vector<Vector3> LevelSurvey::MovablePositions() const {
    std::vector<Vector3> at;
    for (const Ref<GameObject>& go : movables_) {
        // A hidden or vanished object is placed far away. It then differs from its position at the
        // build, yet equals itself if it was already gone by then.
        at.push_back(go && go->activeInHierarchy() ? go->transform()->position() : Vector3{1e6f, 0, 1e6f});
    }
    return at;
}

std::vector<const GameObject*> LevelSurvey::Moved() const {
    const std::vector<Vector3> now = MovablePositions();
    std::vector<const GameObject*> moved;
    for (size_t i = 0; i < now.size() && i < movablesAtBuild_.size(); ++i) {
        // An object hidden since the build jumps to the far place and is reported, while one whose
        // reference is now empty is passed over, as there is nothing to return.
        if ((now[i] - movablesAtBuild_[i]).magnitude() > 0.2f && movables_[i]) moved.push_back(movables_[i].get());
    }
    return moved;
}
