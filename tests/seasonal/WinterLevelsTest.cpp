/*
 * Follows winter levels from text to scene. Small level texts are parsed and validated to see that
 * a mistake is reported at the right line, the twelve level files have their time limits compared
 * with a computed route, and one level is loaded to see which objects its lines become. Only that
 * last test runs on the engine fixture; the others work from level names and text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/MusicPlayer.h"
#include "level/LevelFile.h"
#include "level/LevelManager.h"
#include "level/LevelRoute.h"
#include "level/LevelValidator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineTest.h"

namespace {
// Returns the parse error alone when there is no level to validate, otherwise the validator's
// problems, one to a line. An empty string therefore means that the text both parsed and passed.
std::string Problems(const std::string& text) {
    Result<LevelFile> level = LevelFile::Parse(text, "test.level");
    if (!level.ok()) return level.error();
    std::string all;
    for (const std::string& p : LevelValidator::Check(*level)) all += p + "\n";
    return all;
}

// A small winter hall: a yard of 8 x 8 east of it, two nutcrackers, the ball.
std::string WinterHall(const std::string& header, const std::string& yardLegend = "legend y yard") {
    return "level 120\ntheme winter\n" + header + yardLegend + "\nlegend n nutcracker\nlegend o snowball\nmap\n"
           "############yyyyyyyy\n"
           "#.....F.O..#yyyyyyyy\n"
           "#..........yyyyyoyyy\n"
           "#..1...n...yyyyyyyyy\n"
           "#..........yyyyyyyyy\n"
           "#..........yyyyyyyyy\n"
           "#..aa..S...#yyyynyyy\n"
           "#..aa...EE.#yyyRyyKy\n"
           "############yyyyyyyy\n"
           "end\n";
}
}  // namespace

// The shipped winter levels: ids from the scene's number, winter theme, valid,
// and a hard time no shorter than the route a careful driver takes.
TEST(WinterLevelsTest, TwelveWinterLevelsAreValidAndTimedFromTheirRoute) {
    for (int n = 0; n < 12; ++n) {
        const std::string name = "winter_" + std::to_string(n);
        SCOPED_TRACE(name);
        Result<LevelFile> level = LevelFile::Load(name);
        ASSERT_TRUE(level.ok()) << level.error();
        // winter_0 has id 120 and winter_11 has id 131.
        EXPECT_EQ(level->levelId, 120 + n);
        EXPECT_TRUE(level->IsWinter());
        Status valid = LevelValidator::ValidateByName(name);
        // The route is worked out only for a level that passed, so a broken plan fails with the
        // validator's message and not with an odd time.
        ASSERT_TRUE(valid.ok()) << valid.error();
        LevelRoute route = LevelRoute::Of(*level);
        // The hard time has to fall in a window above the route estimate: a route of 100 s allows
        // 100 to 100 x 1.4 + 5 = 145 s. The lower bound keeps the level possible, the upper one
        // keeps it hard.
        EXPECT_GE(level->finishHardTime, route.FinishSeconds()) << "route estimate " << route.FinishSeconds() << " s";
        EXPECT_LE(level->finishHardTime, route.FinishSeconds() * 1.4f + 5) << "route estimate " << route.FinishSeconds() << " s";
        // The letters have a time limit of their own, so it is measured against their tour and not
        // against the whole route.
        EXPECT_GE(level->forkCollectTime, route.LetterSeconds()) << "letters' tour " << route.LetterSeconds() << " s";
    }
}

TEST(WinterLevelsTest, ValidatorNamesTheLineOfEachWinterMistake) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {WinterHall(""), ""},
        // snow the forklift cannot roll the ball far on
        {"level 120\ntheme winter\nlegend n nutcracker\nlegend o snowball\nlegend s snow\nmap\n"
         "############\n#..F....O..#\n#....1.n...#\n#.......ss.#\n#..........#\n#..aa..S.n.#\n#..aa...EEo#\n#R.......K.#\n############\nend\n",
         "test.level:1: the forklift reaches 2 cells of snow; the big snowball needs 48"},
        {"level 5\nlegend n nutcracker\nmap\n#####\n#.n.#\n#####\nend\n", "test.level:2: nutcrackers belong to winter levels"},
        {"level 5\nlegend o snowball\nmap\n#####\n#.o.#\n#####\nend\n", "test.level:2: 'snowball' belongs to winter levels"},
        {WinterHall("random pallets 1-2\n"), "test.level:3: 'random' lines belong to random levels"},
        {"level 120\ntheme winter\nlegend y yard\nlegend n nutcracker\nmap\n"
         "############yyyyyyyy\n#..F....O..#yyyyyyyy\n#..........yyyyyyyyy\n#..1...n...yyyyyyyyy\n#..........yyyyyyyyy\n"
         "#..........yyyyyyyyy\n#..aa..S...#yyyyyyyy\n#..aa...EE.#yyyRyyKy\n############yyyyyyyy\nend\n",
         "test.level:1: a winter level has one snowball"},
        {"level 120\ntheme winter\nlegend y yard\nlegend o snowball\nmap\n"
         "############yyyyyyyy\n#..F....O..#yyyyyoyy\n#..........yyyyyyyyy\n#..1.......yyyyyyyyy\n#..........yyyyyyyyy\n"
         "#..........yyyyyyyyy\n#..aa..S...#yyyyyyyy\n#..aa...EE.#yyyRyyKy\n############yyyyyyyy\nend\n",
         "test.level:1: a winter level has at least two nutcrackers, not 0"},
    };
    for (const Case& c : cases) {
        std::string problems = Problems(c.text);
        if (c.expected.empty()) {
            EXPECT_EQ(problems, "") << c.text;
        } else {
            // Only a part has to match, so a text may have other problems besides the expected
            // one.
            EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
        }
    }
}

class WinterLevelSceneTest : public EngineTest {};

// What the compiler makes of the winter lines, in the loaded scene.
TEST_F(WinterLevelSceneTest, AWinterLevelHasItsSnowNutcrackersBallFrostAndMusic) {
    Status loaded = engine->LoadSceneNow("winter_2", LoadSceneMode::Single);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Frames(2);
    MusicPlayer* music = GameObject::Find("Music")->GetComponent<MusicPlayer>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->_WinterInGameMusic.size(), 2u);
    Transform* obstacles = GameObject::Find("Obstacles")->transform();
    int nutcrackers = 0;
    for (int i = 0; i < obstacles->childCount(); ++i) nutcrackers += obstacles->GetChild(i)->gameObject()->name() == "Nutcracker";
    EXPECT_GE(nutcrackers, 2);
    EXPECT_NE(GameObject::Find("Machinery/SnowBall"), nullptr);
    Transform* snow = GameObject::Find("Snow")->transform();
    // Without at least one patch the loop below would check nothing and still pass.
    ASSERT_GT(snow->childCount(), 0);
    for (int i = 0; i < snow->childCount(); ++i) EXPECT_EQ(snow->GetChild(i)->gameObject()->tag(), "Snow");
    Transform* racks = GameObject::Find("Racks")->transform();
    // Frost and bays are siblings told apart by prefix; "RackFrost" does not match "Rack ("
    // because of the blank and the bracket. Equal counts stand for one piece of frost to a bay,
    // and the check for more than zero keeps 0 == 0 from passing.
    int frost = 0, bays = 0;
    for (int i = 0; i < racks->childCount(); ++i) {
        const std::string& name = racks->GetChild(i)->gameObject()->name();
        frost += name.starts_with("RackFrost");
        bays += name.starts_with("Rack (");
    }
    EXPECT_EQ(frost, bays);
    EXPECT_GT(bays, 0);
    LevelManager* manager = GameObject::Find("LevelManager")->GetComponent<LevelManager>();
    // Has to stop the test when unset, as the next line reads its name.
    ASSERT_TRUE(manager->_snow);
    EXPECT_EQ(manager->_snow->name(), "Snowfall");
    EXPECT_NE(GameObject::Find("YardFence"), nullptr);
}
