/*
 * Feeds small text plans to the level parser and checks which problems the validator reports and
 * where. A test copies one playable plan, changes a few cells or adds header lines, and joins it
 * all into level text to parse. LevelValidator::Check judges the parsed plan, while CheckCompiled
 * judges the scene that LevelCompiler makes from it, so those tests parse, compile and then check.
 * Expected positions depend on how many header lines stand above the map.
 */
#include <gtest/gtest.h>

#include "level/LevelCompiler.h"
#include "level/LevelValidator.h"

namespace {
// A playable plan; each broken case below changes a few characters of it.
const char* kPlan[] = {
    "##############",
    "#............#",
    "#.F..O..R..K.#",
    "#............#",
    "#..1.....aa..#",
    "#........aa..#",
    "#............#",
    "#.....2..bb..#",
    "#........bb..#",
    "#............#",
    "#..S.....EE..#",
    "#............#",
    "#............#",
    "##############",
};
constexpr int kHeaderLines = 3;  // "level", "pallet", "map"

std::vector<std::string> Plan() { return {std::begin(kPlan), std::end(kPlan)}; }

std::string Text(const std::vector<std::string>& plan, const std::string& header = "") {
    std::string text = "level 3\npallet 2 entry ew\n" + header + "map\n";
    for (const std::string& row : plan) text += row + "\n";
    return text + "end\n";
}

std::vector<std::string> Problems(const std::string& text) {
    Result<LevelFile> level = LevelFile::Parse(text, "v.level");
    // ASSERT macros cannot be used in a function that returns a value, so a parse error is
    // recorded with EXPECT and then returned as the single problem.
    EXPECT_TRUE(level.ok()) << level.error();
    if (!level.ok()) return {level.error()};
    return LevelValidator::Check(*level);
}

// "v.level:LINE:COL: " of a plan cell when the header has no extra lines.
std::string At(int row, int col) {
    return "v.level:" + std::to_string(kHeaderLines + 1 + row) + ":" + std::to_string(col + 1) + ": ";
}

void ExpectProblem(const std::vector<std::string>& problems, const std::string& expected, const std::string& what) {
    // A match anywhere in a message is enough, so a case may leave out the position or the end of
    // the text. Further problems do not fail the case.
    bool found = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(expected) != std::string::npos; });
    EXPECT_TRUE(found) << what << ": expected '" << expected << "', got "
                       << (problems.empty() ? std::string("no problem") : problems[0]);
}

// Overwrites as many cells as the text has characters, which keeps the row's length while the text
// ends inside the row. Put(p, 7, 5, "=2=") turns "#.....2..bb..#" into "#....=2=.bb..#".
void Put(std::vector<std::string>& plan, int row, int col, const std::string& text) { plan[row].replace(col, text.size(), text); }
}  // namespace

TEST(LevelValidatorTest, APlayablePlanHasNoProblems) {
    std::vector<std::string> problems = Problems(Text(Plan()));
    EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST(LevelValidatorTest, EachBrokenPlanIsReportedAtItsPlace) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        std::string expected;
    };
    // A missing zone is expected at its pallet's cell, and a zone with a hole at its first cell,
    // not at the hole. The gap case renames pallet 2 to 3 and zone b to c together, so the pair
    // still matches and just the number 2 is absent. In the circle, ">v" above "^<" leads each
    // belt cell into the next and back to the first; in ">v<" both outer cells feed the middle
    // one.
    const Case cases[] = {
        {"zone b missing", [](auto& p) { Put(p, 7, 9, ".."); Put(p, 8, 9, ".."); }, At(7, 6) + "pallet 2 has no delivery zone 'b'"},
        {"zone without pallet", [](auto& p) { Put(p, 7, 6, "."); }, At(7, 9) + "zone 'b' has no pallet 2"},
        {"zone not a rectangle", [](auto& p) { Put(p, 5, 10, "."); }, At(4, 9) + "zone 'a' must be a filled rectangle"},
        {"two starts", [](auto& p) { Put(p, 11, 6, "S"); }, At(11, 6) + "more than one start 'S'"},
        {"no start", [](auto& p) { Put(p, 10, 3, "."); }, "the plan has no start 'S'"},
        {"start against a wall", [](auto& p) { Put(p, 10, 3, "."); Put(p, 12, 3, "S"); },
         At(12, 3) + "the forklift does not fit at the start"},
        {"pallet drawn twice", [](auto& p) { Put(p, 11, 12, "1"); }, "pallet 1 is drawn more than once"},
        {"pallet numbers with a gap", [](auto& p) { Put(p, 7, 6, "3"); Put(p, 7, 9, "cc"); Put(p, 8, 9, "cc"); },
         "pallet 2 is missing"},
        {"letter missing", [](auto& p) { Put(p, 2, 8, "."); }, "the plan has no letter R 'R'"},
        {"finish missing", [](auto& p) { Put(p, 10, 9, ".."); }, "the plan has no finish 'E'"},
        {"pallet boxed in", [](auto& p) { Put(p, 3, 2, "###"); Put(p, 4, 2, "#1#"); Put(p, 5, 2, "###"); },
         At(4, 3) + "the forklift cannot reach pallet 1 with its forks from the north or south"},
        {"forks blocked on the entry sides", [](auto& p) { Put(p, 7, 5, "=2="); },
         At(7, 6) + "the forklift cannot reach pallet 2 with its forks from the east or west"},
        // The forklift squares up in a strip 1.6 m wide and 4 m deep in
        // front of the side it loads from: a rack at the corner of that
        // strip, a metre aside, leaves too little room.
        {"pallet with a wall 3 m off one side and a rack 3 m off the other", [](auto& p) { Put(p, 7, 2, "="); },
         At(4, 3) + "pallet 1 has no room in front of its north or south side to square up: the forklift needs 1.6 m wide and 4 m deep free there"},
        {"pallet with racks by one side and 4 m off the other", [](auto& p) { Put(p, 6, 5, "="); Put(p, 6, 10, "="); },
         At(7, 6) + "pallet 2 has no room in front of its east or west side to square up"},
        {"zone behind racks", [](auto& p) { Put(p, 3, 8, "===="); Put(p, 4, 8, "=aa="); Put(p, 5, 8, "=aa="); Put(p, 6, 8, "===="); },
         At(4, 9) + "the forklift cannot bring a pallet to zone 'a'"},
        {"letter out of reach", [](auto& p) { Put(p, 1, 1, "##"); Put(p, 2, 1, "#F#"); Put(p, 3, 1, "##"); },
         At(2, 2) + "the forklift cannot reach 'F'"},
        {"door without a pocket", [](auto& p) { Put(p, 13, 3, "..DDD.."); },
         At(13, 5) + "a door needs 4 wall cells after it"},
        {"door of the wrong length", [](auto& p) { Put(p, 13, 4, "DD"); }, At(13, 4) + "a door is a straight run of 3"},
        {"belt in a circle", [](auto& p) { Put(p, 11, 5, ">v"); Put(p, 12, 5, "^<"); }, "this belt runs in a circle"},
        {"two belts into one", [](auto& p) { Put(p, 11, 5, ">v<"); Put(p, 12, 6, "v"); }, At(11, 6) + "two belts run into this belt cell"},
    };
    for (const Case& c : cases) {
        // Starting again from the playable plan keeps the edits of one case out of the next.
        std::vector<std::string> plan = Plan();
        c.change(plan);
        ExpectProblem(Problems(Text(plan)), c.expected, c.what);
    }
}

TEST(LevelValidatorTest, LegendEntriesNeedTheirSettings) {
    struct Case {
        std::string header;
        std::string row;
        std::string expected;
    };
    // The scale is drawn 3 cells by 1, checkpoint 2 appears without a 1, and the cone's row holds
    // no 'y', which leaves its legend entry unused.
    const Case cases[] = {
        {"legend p plate gate1\n", "#pp..........#", "v.level:3: a plate names the barrier it opens"},
        {"legend t truck\n", "#tt..........#", "v.level:3: a truck needs its facing"},
        {"legend r rollers push up\n", "#rr..........#", "v.level:3: rollers need a direction"},
        {"legend w scale\n", "#www.........#", "a scale is 2 x 2"},
        {"legend q checkpoint 2\n", "#q...........#", "checkpoints are numbered from 1 without gaps"},
        {"legend y cone\n", "#............#", "v.level:3: 'y' is in the legend but not on the plan"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> plan = Plan();
        plan[12] = c.row;
        ExpectProblem(Problems(Text(plan, c.header)), c.expected, c.header);
    }
}

TEST(LevelValidatorTest, ACompiledSceneMustPairEveryPalletWithAMarkerAndAZone) {
    Result<LevelFile> level = LevelFile::Parse(Text(Plan()), "v.level");
    ASSERT_TRUE(level.ok());
    Result<Json> doc = LevelCompiler::Compile(*level);
    ASSERT_TRUE(doc.ok());
    // The untouched scene must pass first; otherwise the single problem counted below could have
    // another cause than the erased marker.
    EXPECT_TRUE(LevelValidator::CheckCompiled(*level, *doc).empty());
    // The loops hold references, so the erase changes the document itself. Removing index 1 leaves
    // 1 marker against 2 pallets and 2 delivery locations.
    for (Json& o : (*doc)["objects"]) {
        if (o["name"] != "LevelManager") continue;
        for (Json& c : o["components"]) {
            if (c.is_object() && c["type"] == "LevelManager") c["fields"]["_palletsPickupLocations"].erase(1);
        }
    }
    std::vector<std::string> problems = LevelValidator::CheckCompiled(*level, *doc);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "v.level:1: the compiled level pairs 2 pallets with 1 markers and 2 delivery locations");
}

// Raised places must suit the forklift whose mast lifts least, since every
// player has it; a place out of its reach is one problem at its place.
TEST(LevelValidatorTest, ARaisedZoneOutOfTheMastsReachIsOneProblemAtItsPlace) {
    const std::string at = "v.level:" + std::to_string(kHeaderLines + 2 + 4) + ":10: ";
    std::vector<std::string> problems = Problems(Text(Plan(), "zone a height 2.5 on dock\n"));
    ASSERT_EQ(problems.size(), 1u) << problems[0];
    EXPECT_EQ(problems[0], at + "zone 'a' stands 2.5 m up, out of the forks' reach: the Compact forklift lifts a pallet "
                                "clear of a surface at most 2.2 m up");
    // The limit of 2.2 m itself still passes, so this pins the comparison as inclusive.
    EXPECT_TRUE(Problems(Text(Plan(), "zone a height 2.2 on dock\n")).empty());
}

TEST(LevelValidatorTest, RaisedPlacesRoofsAndContainersAreChecked) {
    struct Case {
        const char* what;
        std::string header;
        std::function<void(std::vector<std::string>&)> change;
        std::string expected;
    };
    const auto none = [](std::vector<std::string>&) {};
    // Positions here count one added header line; the low roof case adds two and matches on the
    // wording alone. A roof at 2.4 m fails by itself, being under 2.7 m, whereas 2.8 m is an
    // allowed height and fails because zone a stands 1.8 m up, leaving 1 m between them.
    const Case cases[] = {
        {"pallet too high", "pallet 1 height 2.4\n", none, "pallet 1 stands 2.4 m up, out of the forks' reach"},
        {"raised pallet on a belt", "pallet 1 belt height 1\n", [](auto& p) { Put(p, 4, 4, ">>"); },
         "pallet 1 starts on a belt and cannot stand raised as well"},
        {"zone line without a zone", "zone c height 1\n", none, "v.level:3: zone 'c' is described but not on the plan"},
        {"raised zone with 3 m or less in front of each side it is served from", "zone a height 1\n",
         [](auto& p) { Put(p, 3, 5, "="); Put(p, 6, 8, "===="); },
         "v.level:" + std::to_string(kHeaderLines + 2 + 4) + ":10: no room to square up to zone 'a': the forklift needs 1.6 m wide and 4 m deep free in front of one side"},
        {"raised zone with its approach blocked", "zone a height 1\n",
         [](auto& p) { Put(p, 3, 8, "BBBB"); Put(p, 4, 8, "B"); Put(p, 5, 8, "B"); Put(p, 6, 8, "BBBB"); },
         "the forklift cannot bring a pallet to zone 'a'"},
        {"roof too low for the tallest mast", "legend q roof 2.4\n", [](auto& p) { Put(p, 11, 6, "qq"); },
         "a roof stands between 2.7 m (the tallest forklift fits under it) and 3 m"},
        {"raised zone under a low roof", "zone a height 1.8\nlegend q roof 2.8\n",
         [](auto& p) { Put(p, 6, 8, "qqqq"); }, "zone 'a' stands 1.8 m up under a roof at 2.8 m"},
        {"container of an unknown colour", "legend M container pink\n", [](auto& p) { Put(p, 12, 6, "MMM"); },
         "a container is red, blue, green, orange, grey or white"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> plan = Plan();
        c.change(plan);
        ExpectProblem(Problems(Text(plan, c.header)), c.expected, c.what);
    }
    // The same roof row as in the failing case, but with zone a at 1.2 m, so the difference in
    // height grows from 1.0 m to 1.6 m.
    std::vector<std::string> plan = Plan();
    Put(plan, 6, 8, "qqqq");
    EXPECT_TRUE(Problems(Text(plan, "zone a height 1.2 on truck\nlegend q roof 2.8\n")).empty())
        << "a loaded pallet fits between a 1.2 m flatbed and a 2.8 m roof";
}

// Solid pieces that stand in one another are reported where they meet: a
// shelf squeezed into a rack row, a shelf against the rack behind it. A
// shelf in a gap of the row, and pieces side by side, are fine.
TEST(LevelValidatorTest, SolidPiecesStandingInOneAnotherAreReportedWhereTheyMeet) {
    struct Case {
        const char* what;
        std::string header;
        std::function<void(std::vector<std::string>&)> change;
        std::string expected;  // empty: no problem
    };
    // The plan's rows 3 and 4 below the header and its one added line.
    const std::string row3 = "v.level:" + std::to_string(kHeaderLines + 2 + 3) + ":";
    const std::string row4 = "v.level:" + std::to_string(kHeaderLines + 2 + 4) + ":";
    // In "==1==" the shelf stands at index 3 between racks at 2 and 4, and the overlap is expected
    // at the left rack, index 2, which is column 3 in the message. In the case with a rack behind,
    // the rack is the cell directly above pallet 1 on the plan, hence row 3 and column 4.
    // Positions assume one added header line.
    const Case cases[] = {
        {"a shelf between two rack bays", "pallet 1 height 1 on shelf\n", [](auto& p) { Put(p, 4, 1, "==1=="); },
         row4 + "3: Rack (2) and Stand (1) stand in one another (0.05 m by 0.95 m)"},
        {"a shelf in a gap of the rack row", "pallet 1 height 1 on shelf\n", [](auto& p) { Put(p, 4, 1, "=.1.="); }, ""},
        {"a shelf against the rack behind it", "pallet 1 height 1 on shelf\n", [](auto& p) { Put(p, 3, 3, "="); Put(p, 7, 6, "."); Put(p, 11, 6, "2"); Put(p, 2, 2, "."); Put(p, 2, 7, "F"); },
         row3 + "4: Rack (1) and Stand (1) stand in one another (1.00 m by 0.12 m)"},
        {"a pallet on the floor against a rack", "", [](auto& p) { Put(p, 4, 4, "=="); }, ""},
        {"containers side by side", "legend M container red\nlegend N container blue\n",
         [](auto& p) { Put(p, 12, 5, "MMNN"); Put(p, 11, 5, "MMNN"); }, ""},
    };
    for (const Case& c : cases) {
        // Names the case in failures of the ASSERT lines below too. A failed ASSERT ends the whole
        // test, so later cases then do not run.
        SCOPED_TRACE(c.what);
        std::vector<std::string> plan = Plan();
        c.change(plan);
        Result<LevelFile> level = LevelFile::Parse(Text(plan, c.header), "v.level");
        ASSERT_TRUE(level.ok()) << level.error();
        // The plan must pass Check, which shows that these overlaps come to light in the compiled
        // scene.
        ASSERT_TRUE(LevelValidator::Check(*level).empty()) << LevelValidator::Check(*level)[0];
        Result<Json> doc = LevelCompiler::Compile(*level);
        ASSERT_TRUE(doc.ok()) << doc.error();
        std::vector<std::string> problems = LevelValidator::CheckCompiled(*level, *doc);
        // An empty text cannot go through ExpectProblem: find would match it in any problem, and
        // an empty list would count as a failure.
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << problems[0];
        } else {
            ExpectProblem(problems, c.expected, c.what);
        }
    }
}
