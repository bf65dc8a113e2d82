/*
 * Tests levels whose contents are drawn at run time: by validating their files, by drawing 200
 * times in each warehouse, by comparing the daily level across dates and by parsing faulty level
 * text. The seed test loads a scene once per warehouse, then for each seed restores the candidate
 * places, lets the creator draw and writes the result onto a copy of the plan, which the ordinary
 * validator then judges as a fixed level. The scene is shared by all seeds of a warehouse, so the
 * restoring has to come before each draw. The daily test reloads the scene under a frozen clock
 * instead and compares layout strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/GameClock.h"
#include "level/LevelCompiler.h"
#include "level/LevelFile.h"
#include "level/LevelManager.h"
#include "level/LevelValidator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/text/CivilTime.h"
#include "seasonal/RandomLevelCreator.h"
#include "support/EngineTest.h"

namespace {
// Each name is used both as a level file and as a scene, so a new entry needs both.
const char* const kRandomLevels[] = {"Random_1", "Random_2", "Random_3", "Random_4", "Random_5", "Daily_1"};
}

// The validator proves every draw: each cone, obstacle, pallet and special
// place stands solid while pallets, spots, letters and the finish are reached.
TEST(RandomLevelsTest, EveryRandomWarehouseIsValidForItsWorstDraw) {
    for (const char* name : kRandomLevels) {
        SCOPED_TRACE(name);
        Status valid = LevelValidator::ValidateByName(name);
        // EXPECT instead of ASSERT, so one bad warehouse does not hide the result of those after
        // it.
        EXPECT_TRUE(valid.ok()) << valid.error();
    }
}

namespace {
// One warehouse loaded once; each seed switches everything off again and
// lets the creator draw anew.
class RandomDrawTest : public EngineTest {
protected:
    // A candidate place with the looks it can show. The looks are remembered here because a draw
    // can move one to another parent, after which the place's own child list no longer holds it.
    // The pointers are raw and belong to the loaded scene, so places are collected anew after each
    // load.
    struct Place {
        GameObject* object;
        std::vector<GameObject*> looks;
    };

    // Looks are taken in child order, so the same index stands for the same look at every cone
    // place; the check for a single cone look compares these indexes.
    static std::vector<Place> PlacesOf(const std::vector<Ref<GameObject>>& refs) {
        std::vector<Place> places;
        for (const Ref<GameObject>& r : refs) {
            Place p{r.get(), {}};
            for (int i = 0; i < r->transform()->childCount(); ++i) p.looks.push_back(r->transform()->GetChild(i)->gameObject());
            places.push_back(p);
        }
        return places;
    }

    // Works from the remembered looks, not from the current children, since a drawn pallet may
    // hang under the pallets folder by now. Each look goes back to its place and is switched off;
    // the place object itself is left as it is.
    static void Reset(std::vector<Place>& places) {
        for (Place& p : places) {
            for (GameObject* look : p.looks) {
                look->transform()->SetParent(p.object->transform());
                look->SetActive(false);
            }
        }
    }

    static void Off(const std::vector<Ref<GameObject>>& objects) {
        for (const Ref<GameObject>& o : objects) o->SetActive(false);
    }

    // Kinds whose symbols only mark possible places on the plan. 'special' is not among them: the
    // seed test turns such an entry into a prop where it would erase one of these.
    static bool IsCandidate(const LevelLegendEntry& e) {
        return e.kind == "letters" || e.kind == "cones" || e.kind == "obstacles" || e.kind == "pallets" || e.kind == "spots";
    }

    // Gives the index of the first look that is switched on, or -1 for a place left empty. It asks
    // activeSelf, so an inactive parent does not change the answer.
    static int ActiveLook(const Place& p) {
        for (size_t i = 0; i < p.looks.size(); ++i) {
            if (p.looks[i]->activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }

    // Columns grow with x, but rows count from the top while z grows upward, hence the flip. On a
    // plan 10 rows high, x 3.5 and z 2.5 give column 3 and row 10 - 1 - 2 = 7. The floor matters
    // below zero: -0.2 becomes column -1, where a bare cast would give 0.
    LevelCell CellOf(const LevelFile& level, Vector3 at) const {
        return {static_cast<int>(std::floor(at.x)), level.height() - 1 - static_cast<int>(std::floor(at.z))};
    }

    // The cell must lie inside the plan, as the indexing does not check it.
    static void Put(LevelFile& level, LevelCell c, char symbol) {
        level.rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)] = symbol;
    }
};
}  // namespace

// Every draw of each warehouse, written back onto its plan as an ordinary
// level (drawn cones and obstacles as boxes, pallets numbered in the order
// the manager got them, spots as their zones, the letters where they went),
// passes the validator; counts stay in range, no place is used twice, and
// all cones of a draw share one look.
TEST_F(RandomDrawTest, TwoHundredSeedsOfEveryRandomWarehouseMakeFinishableLevels) {
    for (const char* name : kRandomLevels) {
        SCOPED_TRACE(name);
        // This copy of the file stays as written for all seeds and supplies ranges, groups and
        // legend; each draw is painted onto a fresh copy of it.
        Result<LevelFile> file = LevelFile::Load(name);
        ASSERT_TRUE(file.ok()) << file.error();
        Status loaded = engine->LoadSceneNow(name, LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        RandomLevelCreator* creator = GameObject::Find(LevelCompiler::kCreatorName)->GetComponent<RandomLevelCreator>();
        LevelManager* manager = GameObject::Find(LevelCompiler::kManagerName)->GetComponent<LevelManager>();
        ASSERT_TRUE(creator && manager);
        std::vector<Place> cones = PlacesOf(creator->ConeSpawnPositions), obstacles = PlacesOf(creator->PotykaczSpawnPositions);
        std::vector<Place> pallets = PlacesOf(creator->PalletsSpawnPositions);
        // The scene's own draw has already moved some pallets into the folder: back to the place they stood on.
        Transform* folder = creator->_PalletsFolder->transform();
        for (int i = 0; i < folder->childCount(); ++i) {
            GameObject* pallet = folder->GetChild(i)->gameObject();
            for (Place& p : pallets) {
                // A moved pallet is matched to its place by position, so this relies on the move
                // leaving its world position alone. It joins at the end of the looks, which does
                // not matter here because look indexes are read for cones and obstacles only.
                if (Vector3::Distance(p.object->transform()->position(), pallet->transform()->position()) < 0.01f) p.looks.push_back(pallet);
            }
        }
        std::set<std::string> layouts;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            // The last draw left looks switched on and pallets moved. Without this step they would
            // be counted as part of the next draw.
            for (auto* kind : {&cones, &obstacles, &pallets}) Reset(*kind);
            // These lists hold the objects themselves and not places with looks, so switching them
            // off is enough.
            for (auto* list : {&creator->_PalletsPickupObjects, &creator->_PalletsDeliveryObjects, &creator->SpecialObjectsSpawnPositions,
                               &creator->LettersObjects}) {
                Off(*list);
            }
            // Every place holds all its looks again, as the scene starts.
            if (seed == 1) {
                for (const std::string& problem : creator->Problems()) ADD_FAILURE() << problem;
            }
            // Seeding right before the draw makes it independent of the seeds before it, so the
            // seed printed by a failure is enough to repeat the layout.
            Random::InitState(seed);
            creator->CreateLevel();

            LevelFile level = *file;
            // Without its mode and ranges the copy counts as an ordinary level. Ranges left behind
            // would be a mistake of their own, since 'random' lines belong to random levels.
            level.mode = "";
            level.randomRanges.clear();
            std::string layout;
            // A cone look of -1 means that no cone has been seen yet in this draw.
            int coneLook = -1, coneCount = 0, obstacleCount = 0;
            for (const auto* kind : {&cones, &obstacles}) {
                for (const Place& p : *kind) {
                    int look = ActiveLook(p);
                    // An empty place is painted as floor, because its candidate symbol is about to
                    // leave the legend and must not stay on the plan.
                    Put(level, CellOf(level, p.object->transform()->position()), look >= 0 ? 'X' : '.');
                    // One digit for each place: '0' when empty, '1' for the first look, '3' for
                    // the third. Two draws that differ only in looks therefore count as different
                    // layouts.
                    layout += static_cast<char>('0' + look + 1);
                    if (look < 0) continue;
                    if (kind == &cones) {
                        // The first cone found passes and sets the look; the others have to match
                        // it.
                        EXPECT_TRUE(coneLook < 0 || coneLook == look) << "seed " << seed << ": cones of two looks";
                        coneLook = look, ++coneCount;
                    } else {
                        ++obstacleCount;
                    }
                }
            }
            // All pallet places become floor before the drawn ones are numbered. A '.' then means
            // that the cell is still free, which the used-twice check below depends on.
            for (const Place& p : pallets) Put(level, CellOf(level, p.object->transform()->position()), '.');
            const LevelLegendEntry* palletEntry = nullptr;
            // Remembers the pallets entry for its arguments and clears all spots and letter
            // places. The groups come from the untouched file, since the copy loses these symbols
            // as it is painted.
            for (const auto& [symbol, e] : file->legend) {
                if (e.kind == "pallets") palletEntry = &e;
                if (e.kind == "spots" || e.kind == "letters") {
                    for (const LevelGroup& g : file->Groups(symbol)) {
                        for (LevelCell c : g.cells) Put(level, c, '.');
                    }
                }
            }
            const size_t drawn = manager->_palletsPickupLocations.size();
            // Pickup and delivery lists are read with the same index below, so a difference in
            // length has to stop the test here.
            ASSERT_EQ(drawn, manager->_palletsDeliveryLocations.size());
            EXPECT_GE(static_cast<int>(drawn), file->RangeOf("pallets").min);
            EXPECT_LE(static_cast<int>(drawn), file->RangeOf("pallets").max);
            for (size_t i = 0; i < drawn; ++i) {
                LevelCell at = CellOf(level, manager->_palletsPickupLocations[i]->transform()->position());
                ASSERT_EQ(level.At(at.col, at.row), '.') << "seed " << seed << ": a pallet place used twice";
                // Pallets 1 to 9 take the digits '1' to '9' and the tenth, at i = 9, takes '0',
                // where '1' + 9 would give ':'. Its number is still 10, as numbers count from 1.
                Put(level, at, i == 9 ? '0' : static_cast<char>('1' + i));
                LevelPallet options;
                options.number = static_cast<int>(i) + 1;
                // Only the argument 'ew' sets this; another value, or no pallets entry, leaves it
                // false.
                options.entryAlongX = palletEntry && palletEntry->Arg("entry") == "ew";
                level.pallets.push_back(options);
                layout += "p" + std::to_string(at.col) + "," + std::to_string(at.row);
                Vector3 spot = manager->_palletsDeliveryLocations[i]->transform()->position();
                // The delivery object gives a single point, so the spot group whose bounds contain
                // that cell is found and painted whole: 'a' for the first pallet, 'b' for the
                // second. Spots that were not drawn stay floor.
                for (const auto& [symbol, e] : file->legend) {
                    if (e.kind != "spots") continue;
                    for (const LevelGroup& g : file->Groups(symbol)) {
                        LevelCell c = CellOf(level, spot);
                        if (c.col < g.minCol || c.col > g.maxCol || c.row < g.minRow || c.row > g.maxRow) continue;
                        for (LevelCell z : g.cells) Put(level, z, static_cast<char>('a' + i));
                    }
                }
            }
            for (const Ref<GameObject>& letter : creator->LettersObjects) {
                LevelCell at = CellOf(level, letter->transform()->position());
                // Boxes, pallets and zones are already on the plan, so this also catches a letter
                // that landed on one of them.
                ASSERT_EQ(level.At(at.col, at.row), '.') << "seed " << seed << ": two letters at one place";
                Put(level, at, letter->name()[0]);
                layout += letter->name() + std::to_string(at.col) + "," + std::to_string(at.row);
            }
            // A special object that is not drawn leaves bare floor.
            for (auto it = level.legend.begin(); it != level.legend.end();) {
                LevelLegendEntry& e = it->second;
                // A special becomes a prop of the same prefab under the same symbol and line, so
                // the validator treats it as an ordinary piece.
                if (e.kind == "special") e = LevelLegendEntry{it->first, "prop", {e.args[0]}, e.line};
                // Candidate kinds are dropped now that the plan shows the outcome of the draw.
                // erase returns the next entry, which keeps the iteration valid.
                it = e.kind == "special" || e.kind == "prop" || !file->legend.count(it->first) || !IsCandidate(e) ? std::next(it) : level.legend.erase(it);
            }
            for (const Ref<GameObject>& special : creator->SpecialObjectsSpawnPositions) {
                if (special->activeSelf()) continue;
                for (const auto& [symbol, e] : file->legend) {
                    if (e.kind != "special") continue;
                    for (const LevelGroup& g : file->Groups(symbol)) {
                        // The match goes by column, with one column of slack on the right: a group
                        // in columns 4 to 5 accepts an object in columns 4 to 6.
                        if (!(CellOf(level, special->transform()->position()).col >= g.minCol &&
                              CellOf(level, special->transform()->position()).col <= g.maxCol + 1)) {
                            continue;
                        }
                        for (LevelCell c : g.cells) Put(level, c, '.');
                    }
                }
            }
            // Painting over the undrawn specials can take a symbol off the plan altogether. Its
            // entry goes too, so that legend and plan agree.
            for (auto it = level.legend.begin(); it != level.legend.end();) {
                LevelCell unused;
                it = level.Find(it->first, unused) ? std::next(it) : level.legend.erase(it);
            }
            for (const char* kind : {"cones", "obstacles"}) {
                int n = std::string(kind) == "cones" ? coneCount : obstacleCount;
                EXPECT_GE(n, file->RangeOf(kind).min) << kind;
                EXPECT_LE(n, file->RangeOf(kind).max) << kind;
            }
            std::vector<std::string> problems = LevelValidator::Check(level);
            // Stops at the first bad seed. The front() in the message is evaluated only on
            // failure, when the list has an entry.
            ASSERT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front();
            layouts.insert(layout);
        }
        // Two plays rarely look alike.
        EXPECT_GE(layouts.size(), 190u);
    }
}

namespace {
// Where the daily level's pallets, letters and cones went, as one string.
std::string DailyLayout() {
    std::string layout;
    for (const char* folder : {"Markers", "Letters", "DeliveryZones", "RandomPlaces"}) {
        Transform* t = GameObject::Find(folder)->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* o = t->GetChild(i)->gameObject();
            // A place can show its draw through a child, so an object counts as shown when it or
            // one of its direct children is switched on.
            bool shown = o->activeSelf();
            for (int c = 0; c < o->transform()->childCount(); ++c) shown = shown || o->transform()->GetChild(c)->gameObject()->activeSelf();
            Vector3 p = o->transform()->position();
            if (shown) layout += o->name() + "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z)) + " ";
        }
    }
    return layout;
}
}  // namespace

// The daily delivery is the same level all day for everyone and another the next day.
TEST_F(RandomDrawTest, TheDailyLevelFollowsTheCalendarDate) {
    auto layoutOn = [this](int day, int hour) {
        // The clock is frozen before loading because the scene makes its draw while it loads.
        GameClock::Freeze(*text::MomentOfLocalCivilTime({2026, 12, day, hour, 0, 0}));
        // The two calls for the 24th seed with 24 x 31 + 8 = 752 and 24 x 31 + 21 = 765, so an
        // equal layout cannot come from an equal seed.
        Random::InitState(static_cast<uint32_t>(day * 31 + hour));  // whatever ran before must not matter
        Status loaded = engine->LoadSceneNow("Daily_1", LoadSceneMode::Single);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return DailyLayout();
    };
    // Each call replaces the scene, so the layouts are kept as strings and not as objects.
    const std::string morning = layoutOn(24, 8), evening = layoutOn(24, 21), nextDay = layoutOn(25, 8);
    // The frozen clock is global and would otherwise outlast this test.
    GameClock::Freeze(std::nullopt);
    // Two empty layouts would also be equal, so the comparison means something only once this
    // holds.
    EXPECT_FALSE(morning.empty());
    EXPECT_EQ(morning, evening);
    EXPECT_NE(morning, nextDay);
}

// Mistakes in a random level's lines, each named with its line.
TEST(RandomLevelsTest, MistakesInTheDrawLinesNameTheirLine) {
    // One pallet place, one spot of 2 x 2 and four letter places: enough to draw one pallet, one
    // place short for two.
    const std::string plan =
        "map\n##########\n#*..p..*.#\n#........#\n#........#\n#*.ss...*#\n#..ss.S..#\n#......EE#\n#......EE#\n##########\nend\n";
    const std::string legend = "legend * letters\nlegend p pallets Pallet\nlegend s spots\n";
    struct Case {
        std::string header, expected;
    } cases[] = {
        {"random pallets 1-1\n", ""},
        {"random pallets 3-1\n", "test.level:3: the range '3-1' is empty"},
        {"random trucks 1-2\n", "test.level:3: expected 'random KIND MIN-MAX'"},
        {"random pallets 1-1\nrandom pallets 1-1\n", "test.level:4: 'random pallets' is given twice"},
        {"random pallets 1-2\n", "test.level:3: up to 2 pallets drawn from 1 places"},
        {"random pallets 0-1\n", "test.level:2: a random level draws at least one pallet"},
        {"random pallets 1-1\nlegend q special Truck Barrel\n", "test.level:4: a special object is one prefab"},
        {"random pallets 1-1\nlegend x obstacles\n", "test.level:4: 'obstacles' names its looks"},
        {"random pallets 1-1\nlegend C cones Cone\nlegend Q cones Cone Barrel\n", "every 'cones' place has the same number of looks"},
    };
    for (const Case& c : cases) {
        std::string extraPlan = plan;
        // A symbol named in the header must also stand on the plan. The first open row is swapped
        // for one of the same ten characters' width, which keeps the plan rectangular. The search
        // minds case, so 'legend Q' does not trigger this.
        if (c.header.find("legend q") != std::string::npos) extraPlan.replace(extraPlan.find("#........#"), 10, "#.q......#");
        if (c.header.find("legend x") != std::string::npos) extraPlan.replace(extraPlan.find("#........#"), 10, "#.x......#");
        if (c.header.find("legend C") != std::string::npos) extraPlan.replace(extraPlan.find("#........#"), 10, "#.C....Q.#");
        const std::string text = "level 179\nmode random\n" + c.header + legend + extraPlan;
        Result<LevelFile> level = LevelFile::Parse(text, "test.level");
        // A mistake may surface while parsing or while validating; both end up in the same string,
        // so a case need not say which.
        std::string problems = level.ok() ? "" : level.error();
        if (level.ok()) {
            for (const std::string& p : LevelValidator::Check(*level)) problems += p + "\n";
        }
        if (c.expected.empty()) {
            EXPECT_EQ(problems, "") << text;
        } else {
            EXPECT_NE(problems.find(c.expected), std::string::npos) << c.header << "gave: " << problems;
        }
    }
    // The candidates are random-level pieces only.
    Result<LevelFile> plain = LevelFile::Parse("level 5\nlegend * letters\nmap\n#####\n#.*.#\n#####\nend\n", "test.level");
    // The text has to parse, so that the complaint about its second line comes from the validator.
    ASSERT_TRUE(plain.ok());
    std::string problems;
    for (const std::string& p : LevelValidator::Check(*plain)) problems += p + "\n";
    EXPECT_NE(problems.find("test.level:2: 'letters' places belong to random levels"), std::string::npos) << problems;
}
