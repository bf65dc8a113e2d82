/*
 * Draws a level layout from the shared random source in a fixed sequence: sun, letters, cones,
 * obstacles, pallets, special objects. The spawn steps first settle a count, then take distinct
 * places through Draw, so no place is used twice within a kind. A given seed repeats its layout
 * only while the number and order of the random calls stay the same, so an added or moved draw
 * changes what follows it. Objects are switched on here and never off, which means a second
 * CreateLevel adds to the first. Problems checks the same settings without drawing anything.
 */
#include "seasonal/RandomLevelCreator.h"

#include <algorithm>

#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(RandomLevelCreator);

// The manager reference is not listed, because CreateLevel looks it up by name.
void RandomLevelCreator::Reflect(TypeBuilder<RandomLevelCreator>& t) {
    t.field("LettersObjects", &RandomLevelCreator::LettersObjects);
    t.field("LettersPositions", &RandomLevelCreator::LettersPositions);
    t.field("ConeSpawnPositions", &RandomLevelCreator::ConeSpawnPositions);
    t.field("_MinConesToSpawn", &RandomLevelCreator::_MinConesToSpawn);
    t.field("_MaxConesToSpawn", &RandomLevelCreator::_MaxConesToSpawn);
    t.field("PotykaczSpawnPositions", &RandomLevelCreator::PotykaczSpawnPositions);
    t.field("_MinPotykaczToSpawn", &RandomLevelCreator::_MinPotykaczToSpawn);
    t.field("_MaxPotykaczToSpawn", &RandomLevelCreator::_MaxPotykaczToSpawn);
    t.field("PalletsSpawnPositions", &RandomLevelCreator::PalletsSpawnPositions);
    t.field("_PalletsPickupObjects", &RandomLevelCreator::_PalletsPickupObjects);
    t.field("_PalletsDeliveryObjects", &RandomLevelCreator::_PalletsDeliveryObjects);
    t.field("_MinPalletsToSpawn", &RandomLevelCreator::_MinPalletsToSpawn);
    t.field("_MaxPalletsToSpawn", &RandomLevelCreator::_MaxPalletsToSpawn);
    t.field("_PalletsFolder", &RandomLevelCreator::_PalletsFolder);
    t.field("SpecialObjectsSpawnPositions", &RandomLevelCreator::SpecialObjectsSpawnPositions);
    t.field("_MinSpecialObjectsToSpawn", &RandomLevelCreator::_MinSpecialObjectsToSpawn);
    t.field("_MaxSpecialObjectsToSpawn", &RandomLevelCreator::_MaxSpecialObjectsToSpawn);
    t.op("CreateLevel", &RandomLevelCreator::CreateLevel);
}

namespace {
// Candidate indices not drawn yet; each draw takes one out.
class Draw {
public:
    explicit Draw(size_t count) {
        for (size_t i = 0; i < count; ++i) left_.push_back(i);
    }
    bool empty() const { return left_.empty(); }
    // Precondition: not empty. The entry is erased, so later draws pick among the rest: from
    // {0,1,2,3}, position 1 gives index 1 and leaves {0,2,3}, where position 1 then gives index 2.
    size_t Next() {
        const size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(left_.size())));
        const size_t index = left_[at];
        left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(at));
        return index;
    }

private:
    std::vector<size_t> left_;
};

// How many of a kind: inclusive range, never more than there are places.
int Count(int min, int max, size_t places, const char* kind) {
    // The upper bound of Range is exclusive, hence the + 1: a range of 3 to 5 draws from Range(3,
    // 6). If 5 comes up with only 4 places, the result is 4 and a warning is logged.
    const int count = Random::Range(min, max + 1);
    if (count > static_cast<int>(places)) {
        Debug::LogWarning(std::string("Not enough places for ") + kind + ": " + std::to_string(count) + " wanted, " +
                          std::to_string(places) + " there");
        return static_cast<int>(places);
    }
    // A negative setting must not reach the callers, since SpawnPallets converts the count to
    // size_t for its list sizes.
    return std::max(count, 0);
}

// The first place speaks for its whole kind. An empty list or a missing first entry counts as no
// variants.
int ChildCount(const std::vector<Ref<GameObject>>& places) {
    return !places.empty() && places[0] ? places[0]->transform()->childCount() : 0;
}

// The variant was drawn from the first place's child count, so this place may have fewer. With
// variant 3 and only two children nothing is switched on, although the place has been used up.
void ActivateChild(GameObject* place, int variant) {
    if (!place || variant >= place->transform()->childCount()) return;
    place->transform()->GetChild(variant)->gameObject()->SetActive(true);
}

void SetActive(GameObject* go) {
    if (go) go->SetActive(true);
}
}  // namespace

void RandomLevelCreator::Awake() { CreateLevel(); }

void RandomLevelCreator::CreateLevel() {
    // Must come before SpawnPallets, which hands its lists to this manager.
    if (GameObject* manager = GameObject::Find("LevelManager")) _lm = manager->GetComponent<LevelManager>();
    // Level files name their sun "Sun".
    GameObject* sun = GameObject::Find("Directional Light");
    if (!sun) sun = GameObject::Find("Sun");
    // Only the heading varies, in whole degrees from 0 to 359; the other two angles are fixed.
    if (sun) sun->transform()->SetEulerAngles({60, static_cast<float>(Random::Range(0, 360)), -25});
    PlaceLetters();
    SpawnCones();
    SpawnPotykacz();
    SpawnPallets();
    SpawnSpecialObjects();
}

// Letters are moved to their places, unlike the other kinds, whose objects already stand where
// they appear. Every letter in the list is wanted, so there is no count to draw; when places run
// out, the remaining letters are left as they are.
void RandomLevelCreator::PlaceLetters() {
    Draw places(LettersPositions.size());
    for (const Ref<GameObject>& letter : LettersObjects) {
        if (places.empty()) {
            Debug::LogWarning("Not enough places for the letters");
            return;
        }
        // The place is drawn before the null check, so a missing letter still uses one up and the
        // draws for later letters do not shift.
        GameObject* place = LettersPositions[places.Next()];
        if (!letter || !place) continue;
        letter->transform()->SetPosition(place->transform()->position());
        letter->SetActive(true);
    }
}

void RandomLevelCreator::SpawnCones() {
    // Count is capped at the number of places, so Next in the loop below cannot run dry. With no
    // places it is 0 and the variant goes unused.
    const int count = Count(_MinConesToSpawn, _MaxConesToSpawn, ConeSpawnPositions.size(), "cones");
    // One look for every cone of the level.
    const int variant = Random::Range(0, ChildCount(ConeSpawnPositions));
    Draw places(ConeSpawnPositions.size());
    for (int i = 0; i < count; ++i) ActivateChild(ConeSpawnPositions[places.Next()], variant);
}

void RandomLevelCreator::SpawnPotykacz() {
    const int count = Count(_MinPotykaczToSpawn, _MaxPotykaczToSpawn, PotykaczSpawnPositions.size(), "obstacles");
    Draw places(PotykaczSpawnPositions.size());
    for (int i = 0; i < count; ++i) {
        // Drawn inside the loop, so obstacles of one level can differ in look. It comes before the
        // place draw; swapping the two would change the layout of a given seed.
        const int variant = Random::Range(0, ChildCount(PotykaczSpawnPositions));
        const size_t place = places.Next();
        ActivateChild(PotykaczSpawnPositions[place], variant);
        Debug::Log("Placing potykacz...");
        Debug::Log("Position = " + std::to_string(place));
    }
}

void RandomLevelCreator::SpawnPallets() {
    // A pallet place and its pickup marker share an index, so only indices present in both lists
    // can be drawn. Places beyond the shorter list are ignored.
    const size_t places = std::min(PalletsSpawnPositions.size(), _PalletsPickupObjects.size());
    const int count =
        Count(_MinPalletsToSpawn, _MaxPalletsToSpawn, std::min(places, _PalletsDeliveryObjects.size()), "pallets");
    // Entry i of both lists belongs to the i-th pallet drawn, so the two must be filled together.
    // The count is also capped by the delivery spots, which keeps both draws below from running
    // out.
    std::vector<Ref<GameObject>> pickups(static_cast<size_t>(count)), deliveries(static_cast<size_t>(count));
    Draw palletPlaces(places), spots(_PalletsDeliveryObjects.size());
    for (size_t i = 0; i < pickups.size(); ++i) {
        const int variant = Random::Range(0, ChildCount(PalletsSpawnPositions));
        // Pickup and delivery are drawn independently: place 4 may go with spot 1, and the marker
        // is then number 4 too.
        const size_t p = palletPlaces.Next(), d = spots.Next();
        GameObject* place = PalletsSpawnPositions[p];
        if (place && variant < place->transform()->childCount()) {
            GameObject* pallet = place->transform()->GetChild(variant)->gameObject();
            pallet->SetActive(true);
            if (_PalletsFolder) pallet->transform()->SetParent(_PalletsFolder->transform());
        }
        SetActive(_PalletsPickupObjects[p]);
        SetActive(_PalletsDeliveryObjects[d]);
        pickups[i] = _PalletsPickupObjects[p];
        deliveries[i] = _PalletsDeliveryObjects[d];
    }
    // The lists are moved, not copied, so they are empty afterwards. Without a manager the objects
    // are still switched on, but the pairing of pickups and deliveries is lost.
    if (_lm) {
        _lm->_palletsPickupLocations = std::move(pickups);
        _lm->_palletsDeliveryLocations = std::move(deliveries);
    } else {
        Debug::LogWarning("Random level without a LevelManager");
    }
}

// These objects have no variants: the listed object itself is switched on rather than one of its
// children. A missing entry still counts towards the number drawn.
void RandomLevelCreator::SpawnSpecialObjects() {
    const int count = Count(_MinSpecialObjectsToSpawn, _MaxSpecialObjectsToSpawn, SpecialObjectsSpawnPositions.size(),
                            "special objects");
    Draw objects(SpecialObjectsSpawnPositions.size());
    for (int i = 0; i < count; ++i) SetActive(SpecialObjectsSpawnPositions[objects.Next()]);
}

// Collects every finding instead of stopping at the first.
std::vector<std::string> RandomLevelCreator::Problems() const {
    std::vector<std::string> out;
    // The first test also protects the cast in the second: once it passes, max is at least 0 and
    // cannot wrap to a huge size_t. A range of 2-6 with 5 places is reported, even though some
    // draws from it would fit.
    auto range = [&out](const char* kind, int min, int max, size_t places) {
        if (min < 0 || min > max) {
            out.push_back(std::string(kind) + ": the range " + std::to_string(min) + "-" + std::to_string(max) +
                          " is empty");
        } else if (static_cast<size_t>(max) > places) {
            out.push_back(std::string(kind) + ": up to " + std::to_string(max) + " wanted, " + std::to_string(places) +
                          " places");
        }
    };
    auto variants = [&out](const char* kind, const std::vector<Ref<GameObject>>& places) {
        // If the first place is missing this is 0, so it is reported both as having no variants
        // and as missing, and each later place with children is reported as differing.
        const int first = ChildCount(places);
        if (!places.empty() && first == 0) out.push_back(std::string(kind) + ": the first place has no variants");
        for (size_t i = 0; i < places.size(); ++i) {
            if (!places[i]) {
                out.push_back(std::string(kind) + ": place " + std::to_string(i) + " is missing");
            } else if (places[i]->transform()->childCount() != first) {
                out.push_back(std::string(kind) + ": place " + std::to_string(i) + " has " +
                              std::to_string(places[i]->transform()->childCount()) + " variants, the first " +
                              std::to_string(first));
            }
        }
    };
    if (LettersPositions.size() < LettersObjects.size()) {
        out.push_back("letters: " + std::to_string(LettersObjects.size()) + " letters, " +
                      std::to_string(LettersPositions.size()) + " places");
    }
    range("cones", _MinConesToSpawn, _MaxConesToSpawn, ConeSpawnPositions.size());
    variants("cones", ConeSpawnPositions);
    range("obstacles", _MinPotykaczToSpawn, _MaxPotykaczToSpawn, PotykaczSpawnPositions.size());
    variants("obstacles", PotykaczSpawnPositions);
    // SpawnPallets quietly uses the shorter of these two lists, so a mismatch would otherwise show
    // only as places that never get a pallet.
    if (_PalletsPickupObjects.size() != PalletsSpawnPositions.size()) {
        out.push_back("pallets: " + std::to_string(PalletsSpawnPositions.size()) + " places, " +
                      std::to_string(_PalletsPickupObjects.size()) + " pickup markers");
    }
    range("pallets", _MinPalletsToSpawn, _MaxPalletsToSpawn,
          std::min(PalletsSpawnPositions.size(), _PalletsDeliveryObjects.size()));
    variants("pallets", PalletsSpawnPositions);
    // Without the folder the pallets are still switched on but stay children of their places.
    if (!_PalletsFolder && _MaxPalletsToSpawn > 0) out.push_back("pallets: no folder to put them in");
    range("special objects", _MinSpecialObjectsToSpawn, _MaxSpecialObjectsToSpawn,
          SpecialObjectsSpawnPositions.size());
    return out;
}
