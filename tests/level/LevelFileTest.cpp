/*
 * Checks the reader of level files: the header settings, the floor plan with its coordinates, and
 * the errors for bad input. Each test feeds a short text to LevelFile::Parse under the name
 * t.level and looks at the Result, either the parsed level or a message. Lines and columns in
 * messages count from 1, while the cells passed to CellCenter, At and Where count from 0. Further
 * tests cover the grouping of equal characters, raised places and the size limits. No test needs a
 * file on disk.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "level/LevelFile.h"

namespace {
const char* kSmall = R"(// a tiny warehouse
level 5
theme warehouse2
music music_level_2
times fork 20 easy 90 hard 40
start east
pallet 2 large weight 600 entry ew
legend w scale display east
map
#######
#S.1ww#
#...ww#
#2.a..#
#######
end
)";

Result<LevelFile> Parse(const std::string& text) { return LevelFile::Parse(text, "t.level"); }
}  // namespace

TEST(LevelFileTest, ReadsTheHeaderAndThePlan) {
    Result<LevelFile> level = Parse(kSmall);
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->levelId, 5);
    EXPECT_EQ(level->theme, "warehouse2");
    EXPECT_EQ(level->music, "music_level_2");
    EXPECT_FLOAT_EQ(level->forkCollectTime, 20);
    EXPECT_FLOAT_EQ(level->finishEasyTime, 90);
    EXPECT_FLOAT_EQ(level->finishHardTime, 40);
    EXPECT_EQ(level->startFacing, Facing::East);
    // The list holds the pallets described in the header, not those drawn: pallet 1 is in the plan
    // too but has no line of its own.
    ASSERT_EQ(level->pallets.size(), 1u);
    EXPECT_EQ(level->pallets[0].number, 2);
    EXPECT_EQ(level->pallets[0].kind, "large");
    EXPECT_EQ(level->pallets[0].weight, 600);
    EXPECT_TRUE(level->pallets[0].entryAlongX);
    EXPECT_EQ(level->LegendOf('w')->Arg("display"), "east");
    EXPECT_EQ(level->width(), 7);
    EXPECT_EQ(level->height(), 5);
    EXPECT_EQ(level->firstMapLine, 10);
    // The character alone decides the kind, so '3' is a pallet although neither the plan nor the
    // header has one.
    EXPECT_EQ(level->KindOf('3'), CellKind::Pallet);
    EXPECT_EQ(level->KindOf('a'), CellKind::Zone);
    EXPECT_EQ(level->KindOf('A'), CellKind::Legend);  // a cone by default
    EXPECT_EQ(level->LegendOf('A')->kind, "cone");
    // Ten pallets have to fit into single digits, so '0' stands for the tenth. Zones use the
    // letters 'a' to 'j'.
    EXPECT_EQ(LevelFile::PalletNumber('0'), 10);
    EXPECT_EQ(LevelFile::ZoneNumber('j'), 10);
}

TEST(LevelFileTest, PlanCoordinatesRunEastAndNorthFromTheBottomLeftCorner) {
    Result<LevelFile> level = Parse(kSmall);
    ASSERT_TRUE(level.ok());
    // Row 0 is the top (north) of the drawing.
    Vector3 topLeft = level->CellCenter(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0.5f);
    // Rows run down the drawing while z grows northward: with 5 rows, the middle of row 0 is at 5
    // - 0 - 0.5 = 4.5.
    EXPECT_FLOAT_EQ(topLeft.z, 4.5f);
    Vector3 bottomRight = level->CellCenter(6, 4);
    EXPECT_FLOAT_EQ(bottomRight.x, 6.5f);
    EXPECT_FLOAT_EQ(bottomRight.z, 0.5f);
    std::vector<LevelGroup> scale = level->Groups('w');
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_TRUE(scale[0].IsRectangle());
    Vector3 c = level->GroupCenter(scale[0]);
    // The block covers columns 4 and 5 and rows 1 and 2, so x runs from 4 to 6 and z from 2 to 4;
    // the centre is 5, 3.
    EXPECT_FLOAT_EQ(c.x, 5.0f);
    EXPECT_FLOAT_EQ(c.z, 3.0f);
    EXPECT_EQ(level->Where(4, 1), "t.level:11:5: ");
}

TEST(LevelFileTest, GroupsAreConnectedRunsOfOneCharacter) {
    Result<LevelFile> level = Parse("level 1\nmap\n#AA.A#\n#.A...\nend\n");
    ASSERT_TRUE(level.ok()) << level.error();
    std::vector<LevelGroup> cones = level->Groups('A');
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_EQ(cones[0].cells.size(), 3u);  // the L of three touching cells
    // Three cells cannot fill the two by two box around them.
    EXPECT_FALSE(cones[0].IsRectangle());
    EXPECT_EQ(cones[1].cells.size(), 1u);
    EXPECT_EQ(level->width(), 6);  // short rows are padded with outside
    EXPECT_EQ(level->At(5, 1), '.');
}

TEST(LevelFileTest, BrokenFilesNameTheFileLineAndProblem) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Some expected texts are just the beginning of a message, since they are searched for inside
    // the error. The cases also mark the limits: 300 is too high for a level id, 11 for a pallet,
    // 31 for a person, and 'k' lies past the last zone letter.
    const Case cases[] = {
        {"level 1\nthemes x\nmap\n#\nend\n", "t.level:2: unknown header line 'themes'"},
        {"level 1\ntimes fork soon\nmap\n#\nend\n", "t.level:2: 'soon' is not a time in seconds"},
        {"level 1\ntimes slow 3\nmap\n#\nend\n", "t.level:2: unknown time 'slow'"},
        {"level 300\nmap\n#\nend\n", "t.level:1: expected 'level ID' with an id from 0 to 249"},
        {"map\n#\nend\n", "t.level:1: no 'level' line"},
        {"level 1\nmap\n#\n", "t.level:3: the floor plan has no closing 'end' line"},
        {"level 1\n", "t.level:1: no floor plan"},
        {"level 1\nmap\n#..\n#.?\nend\n", "t.level:4:3: '?' is not in the legend"},
        {"level 1\nlegend E cone\nmap\n#\nend\n", "t.level:2: 'E' has a fixed meaning"},
        {"level 1\nlegend q rocket\nmap\n#\nend\n", "t.level:2: unknown legend kind 'rocket'"},
        {"level 1\npallet 11\nmap\n#\nend\n", "t.level:2: expected 'pallet N' with N from 1 to 10"},
        {"level 1\npallet 1\npallet 1 small\nmap\n#\nend\n", "t.level:3: pallet 1 is described twice"},
        {"level 1\npallet 1 entry up\nmap\n#\nend\n", "t.level:2: entry is 'ns' or 'ew'"},
        {"level 1\nstart up\nmap\n#\nend\n", "t.level:2: expected 'start north'"},
        {"level 1\nmode racing\nmap\n#\nend\n", "t.level:2: expected 'mode reversed', 'mode tutorial', a training kind"},
        {"level 1\nleaderboard 0\nmap\n#\nend\n", "t.level:2: expected 'leaderboard N' with the rodeo leaderboard N from 1 to 5"},
        {"level 1\nbesttime soon\nmap\n#\nend\n", "t.level:2: expected 'besttime S'"},
        {"level 1\nperson 31\nmap\n#\nend\n", "t.level:2: expected 'person N' with N from 1 to 30"},
        {"level 1\nperson 1\nperson 1 loop\nmap\n#\nend\n", "t.level:3: person 1 is described twice"},
        {"level 1\nperson 1 look\nmap\n#\nend\n", "t.level:2: unknown person setting 'look'"},
        {"level 1\nperson 1\npoint 1 0 3\nmap\n#\nend\n", "t.level:3: expected 'point N COLUMN ROW"},
        {"level 1\nperson 1\npoint 1 2 3 wait -1\nmap\n#\nend\n", "t.level:3: a wait is a number of seconds"},
        {"level 1\nmode\nmap\n#\nend\n", "t.level:2: expected 'mode reversed'"},
        {"level 1\nmap\n#\t#\nend\n", "t.level:3: a tab in the floor plan"},
        // Numbers that parse but mean nothing.
        {"level 1\ntimes fork nan\nmap\n#\nend\n", "t.level:2: 'nan' is not a time in seconds"},
        {"level 1\ntimes hard inf\nmap\n#\nend\n", "t.level:2: 'inf' is not a time in seconds"},
        {"level 1\nexperience inf\nmap\n#\nend\n", "t.level:2: expected 'experience NUMBER'"},
        {"level 1\nexperience -nan\nmap\n#\nend\n", "t.level:2: expected 'experience NUMBER'"},
        {"level 1\npallet 1 height nan\nmap\n#\nend\n", "t.level:2: 'nan' is not a height in metres"},
        {"level 1\npallet 1 height 0\nmap\n#\nend\n", "t.level:2: '0' is not a height in metres"},
        {"level 1\npallet 1 height\nmap\n#\nend\n", "t.level:2: 'height' needs a value"},
        {"level 1\npallet 1 on roof\nmap\n#\nend\n", "t.level:2: a raised place stands 'on shelf', 'on dock' or 'on truck'"},
        {"level 1\nzone k height 1\nmap\n#\nend\n", "t.level:2: expected 'zone C height M'"},
        {"level 1\nzone a height 1\nzone a on dock\nmap\n#\nend\n", "t.level:3: zone 'a' is described twice"},
        {"level 1\nzone a lift 1\nmap\n#\nend\n", "t.level:2: unknown zone setting 'lift'"},
    };
    for (const Case& c : cases) {
        Result<LevelFile> level = Parse(c.text);
        // Stops at the first text that is wrongly accepted, because there is no error to search in
        // then. A wrong message, in contrast, lets the remaining cases run.
        ASSERT_FALSE(level.ok()) << c.text;
        EXPECT_NE(level.error().find(c.expected), std::string::npos) << level.error();
    }
}

TEST(LevelFileTest, RaisedPalletsAndZonesKeepTheirHeightAndStand) {
    Result<LevelFile> level = Parse("level 9\npallet 1 heavy height 1.5\npallet 2 height 0.8 on dock\nzone b height 1.2 on truck\n"
                                    "map\n#12ab#\nend\n");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->PalletOptions(1)->kind, "heavy");
    // Pallet 1 gives a height without a stand and gets the shelf. RaiseOf takes the plan
    // character, so pallets and zones are asked for in the same way.
    const std::tuple<char, float, const char*> expected[] = {{'1', 1.5f, "shelf"}, {'2', 0.8f, "dock"}, {'b', 1.2f, "truck"}};
    for (const auto& [symbol, height, stand] : expected) {
        EXPECT_FLOAT_EQ(level->RaiseOf(symbol).height, height) << symbol;
        EXPECT_EQ(level->RaiseOf(symbol).stand, stand) << symbol;
    }
    // Zone 'a' is drawn but has no header line, so it stays on the floor.
    EXPECT_FALSE(level->RaiseOf('a').raised());
}

// A plan of 2000 x 2000 characters once took minutes and gigabytes to build;
// plans and files have a size no warehouse comes near.
TEST(LevelFileTest, OversizedPlansAndFilesAreRefusedBeforeAnythingIsBuilt) {
    std::string wide = "level 1\nmap\n" + std::string(LevelFile::kMaxPlanColumns + 1, '.') + "\nend\n";
    std::string longPlan = "level 1\nmap\n";
    for (int i = 0; i <= LevelFile::kMaxPlanRows; ++i) longPlan += "#\n";
    longPlan += "end\n";
    // The bulk sits in a comment, so the plan itself is small and the byte count is what gets
    // refused. That error names no line.
    std::string huge = "level 1\n// " + std::string(LevelFile::kMaxFileBytes, 'x') + "\nmap\n#\nend\n";
    // The limits are written out in these messages, so changing a constant in LevelFile means
    // changing the texts as well.
    const std::pair<std::string, std::string> cases[] = {
        {wide, "t.level:3: the floor plan is wider than 120 characters"},
        {longPlan, "t.level:123: the floor plan is longer than 120 rows"},
        {huge, "t.level: the file holds " + std::to_string(huge.size()) + " bytes; a level file is at most 65536 bytes"},
    };
    for (const auto& [text, expected] : cases) {
        Result<LevelFile> level = Parse(text);
        ASSERT_FALSE(level.ok()) << expected;
        EXPECT_NE(level.error().find(expected), std::string::npos) << level.error();
    }
    // Exactly 120 columns still pass: the limit itself is allowed.
    std::string widest = "level 1\nmap\n" + std::string(LevelFile::kMaxPlanColumns, '.') + "\nend\n";
    EXPECT_TRUE(Parse(widest).ok());
}
