// Rodeo levels in the level file format: the header lines and legend kinds
// they add, what the checker refuses with the file, line and column, and
// what the compiled scene holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/LevelCompiler.h"
#include "level/LevelValidator.h"

namespace {
const char* const kHeader = "level 173\nmode rodeo\nleaderboard 2\nbesttime 60\nstart north\n";
// Must equal the number of lines in kHeader, because the broken-file test counts from it to find
// where a plan row lands in the file.
constexpr int kHeaderLines = 5;

// A playable rodeo plan; each case below adds lines or changes characters.
const char* const kPlan[] = {
    "################",  // plan row 1
    "#..1.......2...#",  // pallets against the wall, four rows before the rack
    "#..............#",
    "#..............#",
    "#..............#",
    "#..............#",
    "#.==========...#",  // row 7: a rack row
    "#..............#",
    "#..aa.....bb...#",
    "#..aa.....bb...#",
    "#..............#",
    "#..............#",
    "#......S.......#",
    "#..............#",
    "################",
};

std::string Text(const std::string& people = "", const std::string& header = kHeader,
                  const std::vector<std::pair<int, std::string>>& rows = {}) {
    std::vector<std::string> plan(std::begin(kPlan), std::end(kPlan));
    // Row numbers count from 1, as in the level format, hence the minus one. Neither the row
    // number nor the new text's width is checked here, so a replacement should keep to rows 1 to
    // 15 and 16 characters.
    for (const auto& [row, text] : rows) plan[static_cast<size_t>(row - 1)] = text;
    std::string text = header + people + "map\n";
    for (const std::string& r : plan) text += r + "\n";
    return text + "end\n";
}

// Gives parse errors and checker findings the same shape, so a case need not say which stage
// refuses it. A text that fails to parse yields that single error and never reaches the checker.
std::vector<std::string> Problems(const std::string& text) {
    Result<LevelFile> level = LevelFile::Parse(text, "r.level");
    if (!level.ok()) return {level.error()};
    return LevelValidator::Check(*level);
}

// Builds the text for failure messages, one problem per line, with a readable phrase when the list
// is empty.
std::string Joined(const std::vector<std::string>& all) {
    std::string s;
    for (const std::string& p : all) s += p + "\n";
    return s.empty() ? "no problem" : s;
}

// The paths are laid out to break no rule: person 1 walks along row 5, between the pallets in row
// 2 and the rack in row 7, and person 2 stays in rows 8 to 11 below the rack.
TEST(RodeoLevelFormatTest, APlayableRodeoPlanWithPeopleHasNoProblems) {
    std::string people = "person 1 pingpong\npoint 1 2 5 walk wait 2 gesture wave\npoint 1 15 5 jog\n"
                         "person 2 loop look 3\npoint 2 2 8\npoint 2 15 8 carry\npoint 2 15 11 scared\n";
    EXPECT_TRUE(Problems(Text(people)).empty()) << Joined(Problems(Text(people)));
    Result<LevelFile> level = LevelFile::Parse(Text(people), "r.level");
    ASSERT_TRUE(level.ok());
    ASSERT_EQ(level->people.size(), 2u);
    const LevelPerson& first = level->people[0];
    EXPECT_TRUE(first.pingpong);
    ASSERT_EQ(first.points.size(), 2u);
    // The file counts columns and rows from 1 and the parsed cell from 0, so "point 1 2 5" becomes
    // column 1, row 4.
    EXPECT_EQ(first.points[0].cell.col, 1);
    EXPECT_EQ(first.points[0].cell.row, 4);
    EXPECT_EQ(first.points[0].gait, 2);     // walking
    EXPECT_EQ(first.points[0].gesture, 2);  // wave
    EXPECT_FLOAT_EQ(first.points[0].wait, 2);
    EXPECT_EQ(first.points[1].gait, 8);     // jogging
    EXPECT_EQ(level->people[1].look, 3);
    EXPECT_EQ(level->people[1].points[2].gait, 7);  // running scared
    EXPECT_EQ(level->leaderboard, 2);
    EXPECT_FLOAT_EQ(level->bestTime, 60);
}

// Each broken file and the start of the problem it must report.
TEST(RodeoLevelFormatTest, BrokenRodeoFilesNameTheFileTheLineAndTheColumn) {
    const int map = kHeaderLines;  // lines before "map" without people
    // Gives the "file:line:" prefix for a plan row: header lines, people lines, the "map" line,
    // then the row itself. Row 7 after two people lines is 5 + 2 + 1 + 7 = 15, so "r.level:15:",
    // to which the case appends the column. It holds for cases that keep kHeader; those with their
    // own header spell the line out.
    auto row = [&](int people, int planRow) { return "r.level:" + std::to_string(map + people + 1 + planRow) + ":"; };
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // Columns count from 1 as well. The walk along row 2 from column 2 to 14 is reported at column
    // 4, the first pallet it meets, not at the second pallet in column 12. The walk along row 12
    // has both ends well away from the S in column 8 of row 13 but passes right beside it, so the
    // leg between the points has to be measured too.
    const Case cases[] = {
        {"a point for nobody", Text("point 4 2 5\n"), "r.level:6: a point of person 4"},
        {"a person without points", Text("person 1\n"), "r.level:6: person 1 needs a point"},
        {"a pingpong of one point", Text("person 1 pingpong\npoint 1 2 5\n"), "person 1 needs two points"},
        {"loop and pingpong", Text("person 1 loop pingpong\n"), "r.level:6: a path either loops"},
        {"an unknown gait", Text("person 1\npoint 1 2 5 stroll\n"), "r.level:7: unknown point setting 'stroll'"},
        {"an unknown gesture", Text("person 1\npoint 1 2 5 gesture dance\n"), "r.level:7: unknown gesture 'dance'"},
        {"a point on the rack", Text("person 1\npoint 1 5 7\n"), row(2, 7) + "5: point of person 1 (line 7) stands on '='"},
        {"a point outside the plan", Text("person 1\npoint 1 40 3\n"), "r.level:7: this point of person 1 lies outside the plan"},
        {"a walk through the rack", Text("person 1 pingpong\npoint 1 5 5\npoint 1 5 9\n"),
         row(3, 7) + "5: person 1 walks from the point of line 7 to that of line 8 through '='"},
        {"a walk through a pallet", Text("person 1 pingpong\npoint 1 2 2\npoint 1 14 2\n"), row(3, 2) + "4: person 1 walks"},
        {"a point beside the start", Text("person 1\npoint 1 9 12\n"), row(2, 12) + "9: point of person 1 (line 7) is within 3 m"},
        {"a walk past the start", Text("person 1 pingpong\npoint 1 2 12\npoint 1 15 12\n"), "r.level:8: person 1 walks within 3 m"},
        {"people with a gap", Text("person 2\npoint 2 2 5\n"), "people are numbered from 1 without gaps"},
        {"no leaderboard", Text("", "level 173\nmode rodeo\nbesttime 60\n"), "r.level:2: a rodeo level needs its leaderboard"},
        {"no best time", Text("", "level 173\nmode rodeo\nleaderboard 1\n"), "r.level:2: a rodeo level needs the time of a top run"},
        {"leaderboard 6", Text("", "level 173\nmode rodeo\nleaderboard 6\n"), "r.level:3: expected 'leaderboard N'"},
        {"a finish", Text("", kHeader, {{12, "#........EE....#"}, {13, "#......S.EE....#"}}), row(0, 12) + "10: a rodeo run ends"},
        {"a leaderboard in a career level", Text("", "level 3\nleaderboard 2\n"), "r.level:2: only rodeo levels have a leaderboard"},
        {"a basketball level without its ball",
         Text("", "level 172\nmode basketball\nleaderboard 1\nbesttime 30\n", {{3, "#..............#"}, {9, "#..............#"}, {10, "#..............#"}}),
         "r.level:2: a basketball level has one ball"},
        {"bowling with five pins",
         Text("", "level 175\nmode bowling\nleaderboard 4\nbesttime 30\nlegend I pin\n",
              {{3, "#..I.I.I.I.I...#"}, {9, "#..............#"}, {10, "#..............#"}}),
         "r.level:2: a bowling level has six pins (legend 'pin' characters), not 5"},
        {"a ball in a pallet level", Text("", std::string(kHeader) + "legend o ball\n", {{5, "#......o.......#"}}),
         "r.level:6: 'ball' has no place in a rodeo level"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = Problems(c.text);
        // Searches the whole list for a substring, since a broken text may raise further problems
        // and some expected texts leave out the file and line. The basketball case, for example,
        // still has its pallets in row 2 after losing their delivery spots.
        bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
        EXPECT_TRUE(found) << c.what << ": expected '" << c.expected << "', got " << Joined(problems);
    }
}

// Looks through the top-level objects of the compiled scene, not their children, and returns null
// when none has the name. The pointer points into doc, so doc must outlive it.
const Json* Root(const Json& doc, const std::string& name) {
    for (const Json& o : doc["objects"]) {
        if (o.value("name", "") == name) return &o;
    }
    return nullptr;
}

// Compiles one person whose first point sets gait, wait and gesture together, then follows that
// point from the text to the fields of the scene.
TEST(RodeoLevelFormatTest, TheCompiledRodeoSceneHoldsTheRodeoManagerAndThePeopleOnTheirPaths) {
    std::string people = "person 1 pingpong\npoint 1 2 5 run wait 1.5 gesture pointing\npoint 1 15 5\n";
    Result<LevelFile> level = LevelFile::Parse(Text(people), "r.level");
    ASSERT_TRUE(level.ok()) << level.error();
    Result<Json> doc = LevelCompiler::Compile(*level);
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The compiled scene has a check of its own, separate from the one on the level file, and it
    // must find nothing either.
    EXPECT_TRUE(LevelValidator::CheckCompiled(*level, *doc).empty()) << Joined(LevelValidator::CheckCompiled(*level, *doc));
    EXPECT_FALSE(Root(*doc, "LevelManager"));
    const Json* manager = Root(*doc, "RodeoLevelManager");
    ASSERT_TRUE(manager);
    // The order of the components matters to this test: the UI loader comes first and the
    // manager's fields sit in the second.
    const Json& fields = (*manager)["components"][1]["fields"];
    EXPECT_EQ((*manager)["components"][0], "ui_loader");
    EXPECT_EQ(fields["_leadeboardID"], 2);
    EXPECT_EQ(fields["_timeForBestScore"], 60.0);
    // Two pickup places come from the digits 1 and 2 in the plan, and two delivery places from the
    // aa and bb blocks, one for each block rather than one for each character.
    EXPECT_EQ(fields["_palletsPickupLocations"].size(), 2u);
    EXPECT_EQ(fields["_palletsDeliveryLocations"].size(), 2u);
    const Json& person = (*Root(*doc, "People"))["children"][0];
    EXPECT_EQ(person["name"], "Person (1)");
    EXPECT_EQ(person["prefab"].get<std::string>().find("Scenery"), std::string::npos);  // a rodeo obstacle
    const Json& walker = person["overrides"][0]["fields"];
    // The walker refers to its waypoints by hierarchy path, so these names must agree with the
    // objects the compiler puts under the Paths root. The point read below is the first of them.
    EXPECT_EQ(walker["_waypoints"], Json::array({"Paths/Person (1)/Point 1", "Paths/Person (1)/Point 2"}));
    EXPECT_EQ(walker["_pingpong"], true);
    const Json& point = (*Root(*doc, "Paths"))["children"][0]["children"][0];
    // The words of the file become numbers in the scene: "run" is stored as 6 and "pointing" as 9.
    EXPECT_EQ(point["components"][0]["fields"]["_walkPointBehaviourChangeTo"], 6);  // running
    EXPECT_EQ(point["components"][0]["fields"]["_walkPointidleBreak"], 9);          // pointing
    EXPECT_EQ(point["components"][0]["fields"]["_walkPointWaitTime"], 1.5);
}

// The text has no mode line, which makes it a career level, and so it has a finish (E) and no
// leaderboard. The person's walk along row 5 crosses the F, O, R and K cells, which the checker
// must not treat as obstacles.
TEST(RodeoLevelFormatTest, PeopleInACareerLevelAreSceneryWithoutTheRodeoHitBox) {
    std::string text = "level 3\nperson 1 pingpong\npoint 1 2 5\npoint 1 15 5\nmap\n"
                       "################\n#..............#\n#..1.......2...#\n#..............#\n#...F..O..R..K.#\n"
                       "#..............#\n#..aa.....bb...#\n#..aa.....bb...#\n#..............#\n#..............#\n"
                       "#......S....EE.#\n#...........EE.#\n################\nend\n";
    EXPECT_TRUE(Problems(text).empty()) << Joined(Problems(text));
    Result<LevelFile> level = LevelFile::Parse(text, "c.level");
    Result<Json> doc = LevelCompiler::Compile(*level);
    ASSERT_TRUE(doc.ok());
    EXPECT_TRUE(Root(*doc, "LevelManager"));
    std::string prefab = (*Root(*doc, "People"))["children"][0]["prefab"];
    // The counterpart of the prefab check in the rodeo scene above: the same kind of person line
    // picks a different prefab depending on the level's mode.
    EXPECT_NE(prefab.find("Scenery"), std::string::npos) << prefab;
}
}  // namespace
