/*
 * Builds warehouse scenes as JSON, loads them under a chosen random seed and checks what the level
 * creator switched on, moved and handed to the level manager. Warehouse() describes the scene,
 * Draw() seeds the random source and loads it, and Read() turns the outcome into a plain Layout
 * that can be compared after the scene is gone. Draw must come before Read, because it sets the
 * level manager pointer that Read and the tests use, and each new Draw replaces it. The tests
 * cover exact counts, whole ranges, repeatability, the creator's problem messages and the layout
 * chosen by date.
 */
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/GameClock.h"
#include "core/TestScenes.h"
#include "level/LevelManager.h"
#include "level/palletBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/text/CivilTime.h"
#include "seasonal/RandomLevelCreator.h"
#include "support/EngineTest.h"

namespace {
// Each pair is a minimum and a maximum, both included. {{4, 4}, {3, 3}, {3, 3}, {2, 2}} therefore
// asks for exactly 4 cones, 3 obstacles, 3 pallets and 2 special objects.
struct Ranges {
    int cones[2], obstacles[2], pallets[2], specials[2];
};

// There is one more delivery spot than there are pallet places. A maximum of 7 pallets thus
// exceeds only the places, and the Problems test can expect a single message for it.
constexpr int kLetterPlaces = 8, kConePlaces = 10, kConeLooks = 3, kObstaclePlaces = 8, kObstacleLooks = 2,
              kPalletPlaces = 6, kSpots = 7, kSpecials = 5;

Json Node(const std::string& name, Json children = Json::array(), bool active = true) {
    Json n = {{"name", name}, {"children", std::move(children)}};
    // The key is written only for switched-off objects; an active one simply lacks it.
    if (!active) n["active"] = false;
    return n;
}

// Paths("Cones", "Cone", 2) gives "Cones/Cone0" and "Cones/Cone1". The creator's fields refer to
// scene objects by such paths, so folder and stem must match the names the nodes were built with.
Json Paths(const std::string& folder, const std::string& stem, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(folder + "/" + stem + std::to_string(i));
    return out;
}

// Places whose children are the switched-off variants "Look 0", "Look 1", ...
Json Places(const std::string& folder, const std::string& stem, int count, int looks, float z) {
    Json places = Json::array();
    for (int i = 0; i < count; ++i) {
        Json variants = Json::array();
        for (int v = 0; v < looks; ++v) variants.push_back(Node("Look " + std::to_string(v), Json::array(), false));
        Json place = Node(stem + std::to_string(i), variants);
        // The places stand 3 units apart in a row at the given z. They are active themselves, so
        // switching on one variant is enough to show it.
        place["position"] = {3.0 * i, 0, z};
        places.push_back(place);
    }
    return Node(folder, places);
}

// A warehouse with every candidate present and switched off. Pallet place i
// holds a standard and a small pallet; its marker is "Markers/Marker i".
// With `daily`, the date picks the layout.
Json Warehouse(const Ranges& r, bool daily) {
    Json objects = Json::array();
    Json manager = Node("LevelManager");
    // The level manager's container is the same "Pallets" folder that the creator gets as
    // _PalletsFolder further down; the two must keep naming one object.
    manager["components"] = {{{"type", "LevelManager"}, {"fields", {{"_palletsContainer", "Pallets"}}}}};
    objects.push_back(manager);
    objects.push_back(Node("Directional Light"));
    objects.push_back(Node("Pallets"));
    Json letters = Json::array(), letterPlaces = Json::array();
    for (const char* l : {"F", "O", "R", "K"}) letters.push_back(Node(l, Json::array(), false));
    for (int i = 0; i < kLetterPlaces; ++i) {
        Json place = Node("Place" + std::to_string(i));
        // Every place has its own x and shares z 40. Read relies on both: z shows that a letter
        // was put in this row, x tells which place it got.
        place["position"] = {2.0 * i, 0, 40};
        letterPlaces.push_back(place);
    }
    objects.push_back(Node("Letters", letters));
    objects.push_back(Node("LetterPlaces", letterPlaces));
    objects.push_back(Places("Cones", "Cone", kConePlaces, kConeLooks, 10));
    objects.push_back(Places("Obstacles", "Obstacle", kObstaclePlaces, kObstacleLooks, 20));
    Json palletPlaces = Json::array(), markers = Json::array(), spots = Json::array(), specials = Json::array();
    for (int i = 0; i < kPalletPlaces; ++i) {
        Json variants = Json::array();
        for (const char* prefab : {"Pallet", "PalletSmall"}) {
            // Both variants carry the same name, so whichever is drawn, "Pallet 4" still tells
            // that it came from place 4 after it has been moved away.
            variants.push_back({{"prefab", prefab}, {"name", "Pallet " + std::to_string(i)}, {"active", false}});
        }
        Json place = Node("PalletPlace" + std::to_string(i), variants);
        place["position"] = {4.0 * i, 0, 0};
        palletPlaces.push_back(place);
        // Markers are made in step with the pallet places; marker i belongs to place i by its
        // index alone.
        markers.push_back({{"prefab", "Marker"}, {"name", "Marker" + std::to_string(i)}, {"active", false}});
    }
    for (int i = 0; i < kSpots; ++i) spots.push_back(Node("Spot" + std::to_string(i), Json::array(), false));
    for (int i = 0; i < kSpecials; ++i) specials.push_back(Node("Special" + std::to_string(i), Json::array(), false));
    objects.push_back(Node("PalletPlaces", palletPlaces));
    objects.push_back(Node("Markers", markers));
    objects.push_back(Node("Spots", spots));
    objects.push_back(Node("Specials", specials));

    Json creator = Node("Creator");
    creator["components"] = {{{"type", "RandomLevelCreator"},
                              {"fields",
                               {{"LettersObjects", Json::array({"Letters/F", "Letters/O", "Letters/R", "Letters/K"})},
                                {"LettersPositions", Paths("LetterPlaces", "Place", kLetterPlaces)},
                                {"ConeSpawnPositions", Paths("Cones", "Cone", kConePlaces)},
                                {"_MinConesToSpawn", r.cones[0]},
                                {"_MaxConesToSpawn", r.cones[1]},
                                {"PotykaczSpawnPositions", Paths("Obstacles", "Obstacle", kObstaclePlaces)},
                                {"_MinPotykaczToSpawn", r.obstacles[0]},
                                {"_MaxPotykaczToSpawn", r.obstacles[1]},
                                {"PalletsSpawnPositions", Paths("PalletPlaces", "PalletPlace", kPalletPlaces)},
                                {"_PalletsPickupObjects", Paths("Markers", "Marker", kPalletPlaces)},
                                {"_PalletsDeliveryObjects", Paths("Spots", "Spot", kSpots)},
                                {"_MinPalletsToSpawn", r.pallets[0]},
                                {"_MaxPalletsToSpawn", r.pallets[1]},
                                {"_PalletsFolder", "Pallets"},
                                {"SpecialObjectsSpawnPositions", Paths("Specials", "Special", kSpecials)},
                                {"_MinSpecialObjectsToSpawn", r.specials[0]},
                                {"_MaxSpecialObjectsToSpawn", r.specials[1]}}}}};
    // Inserted in front, so that it comes before the creator in the component order: the date must
    // have set the random source before the first draw is made.
    if (daily) creator["components"].insert(creator["components"].begin(), "DailyDelivery");
    objects.push_back(creator);
    return {{"objects", objects}};
}

// What one draw switched on.
struct Layout {
    std::map<int, int> cones, obstacles;  // place -> the look switched on
    int doubleLooks = 0;                  // places with more than one look on
    int specials = 0;
    // Holds the x positions as text. Two letters on one place would collapse into one entry, so a
    // size of 4 proves four different places.
    std::set<std::string> letterSpots;
    std::vector<std::string> markers, spots;  // the level manager's, in order

    // Compares every member, including the order of markers and spots, so two equal layouts also
    // pair pallets and deliveries alike.
    bool operator==(const Layout&) const = default;
};

// Adds to `doubles` without resetting it, which lets Read use one counter for cones and obstacles
// together.
void Looks(GameObject* folder, std::map<int, int>& on, int& doubles) {
    for (int i = 0; i < folder->transform()->childCount(); ++i) {
        Transform* place = folder->transform()->GetChild(i);
        int shown = 0;
        for (int v = 0; v < place->childCount(); ++v) {
            if (place->GetChild(v)->gameObject()->activeSelf()) {
                // With several looks on, the last one wins in the map. If looks 0 and 2 of place 5
                // were on, on[5] would be 2 and the place would count once in `doubles`, so the
                // extra look is still noticed.
                on[i] = v;
                ++shown;
            }
        }
        doubles += shown > 1;
    }
}
}  // namespace

// Each test may draw many levels; `lm` belongs to the latest one, and pointers into an earlier
// level must not be used after the next Draw.
class RandomLevelCreatorTest : public EngineTest {
protected:
    void TearDown() override {
        TestScenes::Clear();
        // The clock is shared by all tests, so a date frozen here must be released or it would
        // carry over into later ones.
        GameClock::Freeze(std::nullopt);
        EngineTest::TearDown();
    }

    void Draw(const Ranges& r, uint32_t seed, bool daily = false) {
        TestScenes::Put("Random_9", Warehouse(r, daily));
        // Seeded after the scene is described and right before loading, as the layout is drawn
        // during the load. Any random draw in between would shift the result.
        Random::InitState(seed);
        Status loaded = engine->LoadSceneNow("Random_9", LoadSceneMode::Single);
        // A fatal assertion leaves only Draw, not the test that called it.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);  // the level manager starts after the layout is made
        lm = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
    }

    Layout Read() const {
        Layout out;
        Looks(GameObject::Find("Cones"), out.cones, out.doubleLooks);
        Looks(GameObject::Find("Obstacles"), out.obstacles, out.doubleLooks);
        // Find passes over switched-off objects, so a hit means that this special object was
        // drawn.
        for (int i = 0; i < kSpecials; ++i) out.specials += GameObject::Find("Specials/Special" + std::to_string(i)) != nullptr;
        for (const char* l : {"F", "O", "R", "K"}) {
            GameObject* letter = GameObject::Find(std::string("Letters/") + l);
            EXPECT_TRUE(letter) << l << " is not shown";
            // The failure is already recorded; going on to the next letter avoids reading the
            // position of a null object.
            if (!letter) continue;
            const Vector3 p = letter->transform()->position();
            EXPECT_EQ(p.z, 40);
            out.letterSpots.insert(std::to_string(p.x));
        }
        // Copied in list order, since entry i of markers and spots belongs to pallet i.
        for (GameObject* m : lm->_palletsPickupLocations) out.markers.push_back(m->name());
        for (GameObject* d : lm->_palletsDeliveryLocations) out.spots.push_back(d->name());
        return out;
    }

    LevelManager* lm = nullptr;
};

TEST_F(RandomLevelCreatorTest, EqualBoundsGiveExactlyThatManyOfEachKindOnDifferentPlaces) {
    // With minimum and maximum equal the counts are fixed, and the seeds vary only places and
    // looks.
    const Ranges r{{4, 4}, {3, 3}, {3, 3}, {2, 2}};
    std::set<int> obstacleLooksInOneLevel;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Draw(r, seed);
        const Layout l = Read();
        EXPECT_EQ(l.cones.size(), 4u);  // a map by place: no place twice
        EXPECT_EQ(l.obstacles.size(), 3u);
        EXPECT_EQ(l.doubleLooks, 0);
        EXPECT_EQ(l.specials, 2);
        EXPECT_EQ(l.letterSpots.size(), 4u);
        std::set<int> coneLooks, obstacleLooks;
        for (auto [place, look] : l.cones) coneLooks.insert(look);
        for (auto [place, look] : l.obstacles) obstacleLooks.insert(look);
        // All cones of a level share one look, unlike the obstacles, which may differ within a
        // level.
        EXPECT_EQ(coneLooks.size(), 1u);
        if (obstacleLooks.size() > 1) obstacleLooksInOneLevel.insert(seed);

        // Pallet i of the level manager came from the place whose marker is
        // its pickup location i; each has its own spot, shown.
        ASSERT_EQ(lm->_pallets.size(), 3u);
        ASSERT_EQ(lm->_palletsPickupLocations.size(), 3u);
        ASSERT_EQ(lm->_palletsDeliveryLocations.size(), 3u);
        std::set<std::string> spots;
        for (size_t i = 0; i < 3; ++i) {
            GameObject* pallet = lm->_pallets[i]->gameObject();
            EXPECT_TRUE(pallet->activeInHierarchy());
            // The index in the level manager's list is also the pallet's position among the
            // children of its folder.
            EXPECT_EQ(pallet->transform()->parent()->GetChild(static_cast<int>(i)), pallet->transform());
            // Cuts the place number out of the name: "Pallet 4" gives "4", which must match
            // "Marker4".
            const std::string place = pallet->name().substr(std::string("Pallet ").size());
            GameObject* marker = lm->_palletsPickupLocations[i];
            EXPECT_EQ(marker->name(), "Marker" + place);
            EXPECT_TRUE(marker->activeSelf());
            EXPECT_TRUE(lm->_palletsDeliveryLocations[i]->activeSelf());
            spots.insert(lm->_palletsDeliveryLocations[i]->name());
        }
        // A set of names, so a spot given to two pallets would leave fewer than 3.
        EXPECT_EQ(spots.size(), 3u);
        // The places not drawn keep their pallets off.
        int left = 0;
        for (int i = 0; i < kPalletPlaces; ++i) left += GameObject::Find("PalletPlaces/PalletPlace" + std::to_string(i))->transform()->childCount();
        // Drawn pallets leave their place for the pallet folder, one variant each. Of the 12
        // pallets, 2 at each of 6 places, 9 must remain.
        EXPECT_EQ(left, 2 * kPalletPlaces - 3);
    }
    // Obstacles choose their look one by one: some level mixes them.
    EXPECT_FALSE(obstacleLooksInOneLevel.empty());
}

TEST_F(RandomLevelCreatorTest, CountsCoverTheWholeInclusiveRange) {
    // The upper bounds for pallets and special objects equal the number of places, so these ranges
    // also cover the draw that uses every place. The lower bounds of 0 cover drawing none.
    const Ranges r{{0, 3}, {1, 2}, {1, 6}, {0, 5}};
    std::set<int> cones, obstacles, pallets, specials;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        Draw(r, seed);
        const Layout l = Read();
        cones.insert(static_cast<int>(l.cones.size()));
        obstacles.insert(static_cast<int>(l.obstacles.size()));
        pallets.insert(static_cast<int>(lm->_pallets.size()));
        specials.insert(l.specials);
        // Each pallet needs its own pickup location, however many were drawn.
        ASSERT_EQ(lm->_palletsPickupLocations.size(), lm->_pallets.size());
    }
    // Comparing whole sets checks both directions: a bound that never comes up leaves a value
    // missing, and a count outside the range adds one. A draw that left out the maximum would give
    // 0, 1, 2 here.
    EXPECT_EQ(cones, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(obstacles, (std::set<int>{1, 2}));
    EXPECT_EQ(pallets, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(specials, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RandomLevelCreatorTest, TheSameSeedLaysTheSameLevelAndTheSunStandsAt60) {
    const Ranges r{{1, 5}, {1, 4}, {2, 5}, {0, 3}};
    Draw(r, 7);
    // A Layout holds plain numbers and strings, so it stays usable after the next Draw replaces
    // the scene.
    const Layout first = Read();
    const Vector3 sun = GameObject::Find("Directional Light")->transform()->eulerAngles();
    EXPECT_NEAR(sun.x, 60, 1e-3);
    EXPECT_NEAR(sun.z, 335, 1e-3);
    // The sun's heading may vary with the draw, but it is a whole number of degrees.
    EXPECT_NEAR(sun.y, std::round(sun.y), 1e-3);
    Draw(r, 7);
    const Layout again = Read();
    EXPECT_EQ(first.cones, again.cones);
    EXPECT_EQ(first.obstacles, again.obstacles);
    EXPECT_EQ(first.letterSpots, again.letterSpots);
    Draw(r, 8);
    const Layout other = Read();
    // One difference is enough, because two seeds may well agree on one kind of object by chance.
    EXPECT_TRUE(other.cones != first.cones || other.obstacles != first.obstacles || other.letterSpots != first.letterSpots);
}

TEST_F(RandomLevelCreatorTest, ProblemsNameWhatNoDrawCouldSatisfy) {
    // No pallets drawn, so every pallet place still holds its looks.
    const Ranges r{{4, 4}, {3, 3}, {0, 0}, {2, 2}};
    Draw(r, 1);
    auto* creator = GameObject::Find("Creator")->GetComponent<RandomLevelCreator>();
    // The untouched scene must report nothing; only then does a message in the cases below come
    // from the change made there.
    EXPECT_TRUE(creator->Problems().empty());
    struct Case {
        const char* what;
        std::function<void(RandomLevelCreator&)> spoil;
        const char* message;
    };
    // Each change breaks a single rule. Dropping the folder also raises the pallet maximum from 0
    // to 2, so that pallets are wanted at all. Taking the first look from cone place 4 leaves it 2
    // variants against the 3 of place 0, which serves as the measure for the others.
    const Case cases[] = {
        {"too many cones", [](RandomLevelCreator& c) { c._MaxConesToSpawn = kConePlaces + 1; }, "cones: up to 11 wanted, 10 places"},
        {"inverted range", [](RandomLevelCreator& c) { c._MinPotykaczToSpawn = 3, c._MaxPotykaczToSpawn = 2; }, "obstacles: the range 3-2 is empty"},
        {"more pallets than spots", [](RandomLevelCreator& c) { c._MaxPalletsToSpawn = kSpots; }, "pallets: up to 7 wanted, 6 places"},
        {"a marker short", [](RandomLevelCreator& c) { c._PalletsPickupObjects.pop_back(); }, "pallets: 6 places, 5 pickup markers"},
        {"no pallet folder", [](RandomLevelCreator& c) { c._PalletsFolder = nullptr, c._MaxPalletsToSpawn = 2; }, "pallets: no folder to put them in"},
        {"letters short", [](RandomLevelCreator& c) { c.LettersPositions.resize(3); }, "letters: 4 letters, 3 places"},
        {"a cone place with a look less",
         [](RandomLevelCreator& c) { c.ConeSpawnPositions[4]->transform()->GetChild(0)->SetParent(nullptr); },
         "cones: place 4 has 2 variants, the first 3"},
    };
    for (const Case& c : cases) {
        // Loads a fresh scene for each case, so no change carries over to the next. The creator is
        // looked up again because the earlier one went away with its scene.
        Draw(r, 1);
        creator = GameObject::Find("Creator")->GetComponent<RandomLevelCreator>();
        c.spoil(*creator);
        const auto problems = creator->Problems();
        // Fatal, since the next line reads the first entry; it also shows that one mistake yields
        // one message and no follow-on complaints.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0], c.message) << c.what;
    }
}

TEST_F(RandomLevelCreatorTest, TheDailyLevelIsTheSameAllDayAndNewTheNextDay) {
    const Ranges r{{1, 6}, {1, 5}, {2, 5}, {0, 4}};
    // Freezes the clock at the given local time, then draws with the daily component in the scene
    // and returns the layout. The clock has to be set first, as the date is read while the level
    // loads.
    auto at = [&](int day, int hour, int minute, uint32_t leftoverSeed) {
        GameClock::Freeze(*text::MomentOfLocalCivilTime({2026, 12, day, hour, minute, 0}));
        // Whatever the random source held before, the date decides.
        Draw(r, leftoverSeed, true);
        return Read();
    };
    const Layout morning = at(25, 8, 0, 11);
    // Nearly sixteen hours later and with another leftover seed, yet on the same day, so
    // everything must match.
    EXPECT_EQ(at(25, 23, 59, 12), morning);
    // Two minutes after the previous draw but past midnight. The leftover seed is 11 as in the
    // morning, so only the date can make the difference.
    const Layout next = at(26, 0, 1, 11);
    EXPECT_NE(next, morning);
    EXPECT_EQ(at(26, 18, 30, 13), next);
    // Without the daily seed the leftover seed would have decided.
    Draw(r, 11);
    // The morning was drawn with 11 left over as well. Had that seed decided there, this layout
    // would be equal to it.
    EXPECT_NE(Read(), morning);
}
