#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelFile.h"
#include "level/LevelRoute.h"
#include "level/LevelValidator.h"

namespace {
LevelFile Parse(const std::string& text) {
    Result<LevelFile> level = LevelFile::Parse(text, "r.level");
    EXPECT_TRUE(level.ok()) << level.error();
    return level.ok() ? *level : LevelFile{};
}
}  // namespace

// A straight hall: the forklift drives north to the stand in front of
// pallet 1, turns round for the zone south of the start, and parks beside it.
TEST(LevelRouteTest, MeasuresTheDriveFromPalletToZoneToFinish) {
    LevelFile level = Parse(R"(level 9
start north
map
#########
#.......#
#...1...#
#.......#
#F......#
#.......#
#...S...#
#.......#
#.......#
#..aa...#
#..aa...#
#.......#
#.O.R.K.#
#....EE.#
#########
end
)");
    ASSERT_TRUE(LevelValidator::Check(level).empty()) << LevelValidator::Check(level)[0];
    LevelRoute route = LevelRoute::Of(level);
    EXPECT_EQ(route.pallets, 1);
    EXPECT_EQ(route.raisedPlaces, 0);
    // About 2 m to the pallet's stand, 6 m back past the start to the
    // zone's, 2 m on to the finish.
    EXPECT_GT(route.metres, 9.0f);
    EXPECT_LT(route.metres, 13.0f);
    EXPECT_NEAR(route.FinishSeconds(), route.metres / LevelRoute::kPace + LevelRoute::kSecondsPerPallet, 1e-3);
    EXPECT_GT(route.letterMetres, 10.0f) << "the letters lie at both ends of the hall";
}

// The times of warehouses 2 and 3 follow their routes: the hard time leaves
// a careful good driver a little room and no more, the easy time is about
// twice it, and the letters can be gathered within their time.
TEST(LevelRouteTest, TheTimesOfWarehousesTwoAndThreeFollowTheirRoutes) {
    for (const std::string& name : LevelFile::ListNames()) {
        Result<LevelFile> level = LevelFile::Load(name);
        ASSERT_TRUE(level.ok()) << level.error();
        if (level->levelId < 9 || level->levelId > 26) continue;
        LevelRoute route = LevelRoute::Of(*level);
        float careful = route.FinishSeconds();
        EXPECT_GE(level->finishHardTime, careful * 0.95f) << name << ": the route takes about " << careful << " s";
        EXPECT_LE(level->finishHardTime, careful * 1.3f) << name << ": the route takes about " << careful << " s";
        EXPECT_NEAR(level->finishEasyTime, level->finishHardTime * 2, level->finishHardTime * 0.25f) << name;
        EXPECT_GE(level->forkCollectTime, route.LetterSeconds()) << name << ": the letters take about " << route.LetterSeconds() << " s";
        EXPECT_LE(level->forkCollectTime, route.LetterSeconds() * 1.6f + 10) << name << ": the letters take about "
                                                                            << route.LetterSeconds() << " s";
    }
}
