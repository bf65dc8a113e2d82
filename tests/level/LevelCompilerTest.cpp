/*
 * Checks what the level compiler makes of small floor plans drawn as text. A test parses its plan
 * into a LevelFile, hands it to LevelCompiler::Compile and reads the Json scene that comes back:
 * Root picks a top-level object by name, Child looks one step below it, and several positions are
 * compared with those the LevelFile works out for the same cells. The wall test stops short of
 * compiling and asks LevelWalls directly. Cells are given as column, then row, with row 0 at the
 * north edge of the drawing.
 */
#include <gtest/gtest.h>

#include "level/LevelCompiler.h"
#include "level/LevelWalls.h"

namespace {
LevelFile Parse(const std::string& text) {
    Result<LevelFile> level = LevelFile::Parse(text, "c.level");
    // The ASSERT macros return without a value, so a helper with a result has to use EXPECT. The
    // failure is recorded and the empty LevelFile lets the caller run on.
    EXPECT_TRUE(level.ok()) << level.error();
    return level.ok() ? *level : LevelFile{};
}

// The pointer leads into doc itself, so it holds as long as the document lives unchanged. Null
// means that no top-level object has the name; children are not searched.
const Json* Root(const Json& doc, const std::string& name) {
    for (const Json& o : doc["objects"]) {
        if (o.value("name", "") == name) return &o;
    }
    return nullptr;
}

const Json* Child(const Json& parent, const std::string& name) {
    auto children = parent.find("children");
    // An object may lack the "children" key, which counts as having no such child.
    if (children == parent.end()) return nullptr;
    for (const Json& c : *children) {
        if (c.value("name", "") == name) return &c;
    }
    return nullptr;
}

// A missing rotation counts as a yaw of 0; otherwise the yaw is the second of the angles.
float Yaw(const Json& o) { return o.contains("rotation") ? o["rotation"][1].get<float>() : 0.0f; }

// The belt starts at pallet 1 in column 2 of row 2, runs east to column 5, turns south to row 4
// and runs east again to column 7. The bottom row is longer than the others, so the door in
// columns 10 to 12 has wall on both sides. Two tests share the plan and hold numbers read off it.
const char* kBelts = R"(level 4
start north
pallet 1 belt
pallet 2 entry ew
map
##############
#............#
#.1>>v.......#
#....v...2...#
#....>>>.....#
#............#
#.F.O.R.K....#
#............#
#..aa...bb...#
#..aa...bb...#
#.....S......#
#............#
#.......EE...#
#.......EE...#
##########DDD#####
end
)";
}  // namespace

// Which walls of a plain room stay tall in each view: the camera of view 45
// stands in the south-west, so the south and west walls would hide the floor.
TEST(LevelCompilerTest, WallsBetweenTheCameraAndTheFloorAreCutDown) {
    LevelFile level = Parse("level 1\nmap\n#####\n#...#\n#...#\n#...#\n#####\nend\n");
    LevelWalls walls(level, "#fff", "#000", "#f00");
    struct Case {
        int view;
        bool north, south, east, west;
    };
    // After the view come the walls that stay tall. View 0 cuts none; each other view cuts two
    // that meet in a corner, such as north and west for 135. A cut wall does not take its corner
    // along: in 135 the west wall is low while the south-west corner stays tall.
    const Case cases[] = {{0, true, true, true, true},      {45, true, false, true, false},
                          {135, false, true, true, false},  {225, false, true, false, true},
                          {315, true, false, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(walls.TallIn(c.view, 2, 0), c.north) << c.view;
        EXPECT_EQ(walls.TallIn(c.view, 2, 4), c.south) << c.view;
        EXPECT_EQ(walls.TallIn(c.view, 4, 2), c.east) << c.view;
        EXPECT_EQ(walls.TallIn(c.view, 0, 2), c.west) << c.view;
        // The south-west corner stands in front of the floor only seen from the south-west.
        EXPECT_EQ(walls.TallIn(c.view, 0, 4), c.view != 45) << c.view;
    }
}

TEST(LevelCompilerTest, BeltsFollowTheirArrowsAndCarryTheirPallet) {
    LevelFile level = Parse(kBelts);
    std::vector<LevelCell> path = LevelCompiler::ConveyorPath(level, 2, 2);
    std::vector<std::pair<int, int>> cells;
    for (LevelCell c : path) cells.push_back({c.col, c.row});
    // The pallet's own cell opens the path. The 'v' at 5,2 is entered from the west and left to
    // the south, and the '>' at 5,4 turns the belt east again.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {6, 4}, {7, 4}}));
    Result<Json> doc = LevelCompiler::Compile(level);
    ASSERT_TRUE(doc.ok());
    const Json* belt = Child(*Root(*doc, "Machinery"), "Conveyor 1");
    ASSERT_TRUE(belt);
    // One child stands for each cell, in path order. The sizes must agree before the loop indexes
    // both lists with the same i.
    ASSERT_EQ((*belt)["children"].size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        Vector3 c = level.CellCenter(path[i].col, path[i].row);
        const Json& point = (*belt)["children"][i];
        EXPECT_FLOAT_EQ(point["position"][0].get<float>(), c.x) << i;
        EXPECT_FLOAT_EQ(point["position"][1].get<float>(), LevelCompiler::kConveyorHeight) << i;
        EXPECT_FLOAT_EQ(point["position"][2].get<float>(), c.z) << i;
    }
    const Json* pallets = Root(*doc, "Pallets");
    const Json* onBelt = Child(*pallets, "Pallet (1)");
    EXPECT_FLOAT_EQ((*onBelt)["position"][1].get<float>(), LevelCompiler::kConveyorHeight);
    EXPECT_FLOAT_EQ(Yaw(*onBelt), 90);  // it sets off east
    EXPECT_FLOAT_EQ(Yaw(*Child(*pallets, "Pallet (2)")), 90);  // forks from east or west
}

TEST(LevelCompilerTest, ADoorsClosedLeafFillsItsOpening) {
    LevelFile level = Parse(kBelts);
    std::vector<LevelGroup> doors = level.Groups('D');
    ASSERT_EQ(doors.size(), 1u);
    Vector3 slide;
    // The call reports the direction through slide, so the comparison below means something once
    // it has returned true.
    ASSERT_TRUE(LevelCompiler::DoorPocketOpen(level, doors[0], &slide));
    EXPECT_EQ(slide, (Vector3{1, 0, 0}));  // into the wall to the east
    Result<Json> doc = LevelCompiler::Compile(level);
    ASSERT_TRUE(doc.ok());
    const Json* door = nullptr;
    // The door is picked by its prefab, so the test does not depend on the name it is given.
    for (const Json& c : (*Root(*doc, "Machinery"))["children"]) {
        if (c.value("prefab", "") == "BigDoor") door = &c;
    }
    ASSERT_TRUE(door);
    EXPECT_FLOAT_EQ(Yaw(*door), 90);
    // The leaf stands 3.54 along the door's axis from its origin when closed.
    float leafX = (*door)["position"][0].get<float>() + 3.54f;
    // Columns 10 to 12 span x 10 to 13, so the opening's centre is 11.5 and the door's origin
    // belongs at 7.96. The tolerance covers rounding in the float sum.
    EXPECT_NEAR(leafX, level.GroupCenter(doors[0]).x, 1e-4);
}

TEST(LevelCompilerTest, TheManagerNamesEachPiecesPathAndReversedLevelsShareOneZone) {
    const std::string reversed = R"(level 2
mode reversed
start north
legend y barrel noteasy
map
############
#.F.O.R.K..#
#..........#
#..1....2..#
#..........#
#..........#
#...aa.....#
#...aa...y.#
#..........#
#....S.....#
#..........#
#...EE.....#
############
end
)";
    Result<Json> doc = LevelCompiler::Compile(Parse(reversed));
    ASSERT_TRUE(doc.ok());
    Json fields;
    for (const Json& c : (*Root(*doc, "LevelManager"))["components"]) {
        // is_object comes first because looking up a key needs an object.
        if (c.is_object() && c["type"] == "LevelManager") fields = c["fields"];
    }
    EXPECT_EQ(fields["_palletsPickupLocations"], Json::array({"Markers/Marker (1)", "Markers/Marker (2)"}));
    // Two pallets share the single zone 'a', so the list has one entry and not one per pallet.
    EXPECT_EQ(fields["_palletsDeliveryLocations"], Json::array({"DeliveryZones/Zone (1)"}));
    EXPECT_EQ(fields["_easyModeToHide"], Json::array({"Obstacles/Barrel (1)"}));
    EXPECT_EQ(fields["_ReversedMode"], true);
    EXPECT_EQ(fields["_finishLocation"], "Finish");
    EXPECT_EQ((*Root(*doc, "HardOnly"))["active"], false);
    for (int view : LevelWalls::kViews) {
        // A missing "active" key counts as active, so the sets of the other views must carry an
        // explicit false.
        EXPECT_EQ(Root(*doc, LevelWalls::SetName(view))->value("active", true), view == 45) << view;
    }
}

// A raised pallet and a raised zone stand at their height on a stand whose
// collider reaches from the floor to that height; icy floor slides.
TEST(LevelCompilerTest, RaisedPlacesStandOnCollidersOfTheirHeightAndIceSlides) {
    LevelFile level = Parse(R"(level 9
start north
pallet 1 height 1.5
zone a height 1.2 on truck
legend ~ ice
map
############
#..........#
#.1.....aa.#
#.......aa.#
#..~~~.....#
#..~~~.S...#
#.F.O.R.K..#
#.......EE.#
############
end
)");
    Result<Json> doc = LevelCompiler::Compile(level);
    ASSERT_TRUE(doc.ok()) << doc.error();
    const Json* pallet = Child(*Root(*doc, "Pallets"), "Pallet (1)");
    const Json* zone = Child(*Root(*doc, "DeliveryZones"), "Zone (1)");
    ASSERT_TRUE(pallet && zone);
    EXPECT_FLOAT_EQ((*pallet)["position"][1].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ((*zone)["position"][1].get<float>(), 1.2f);
    const Json& stands = (*Root(*doc, "Stands"))["children"];
    ASSERT_EQ(stands.size(), 2u);
    // The stand of the pallet comes before that of the zone. The pallet names no stand and gets
    // the shelf; "on truck" gives the flatbed.
    const std::pair<const char*, float> expected[] = {{"RaisedShelf", 1.5f}, {"Flatbed", 1.2f}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stands[i]["prefab"], expected[i].first);
        const Json& collider = stands[i]["overrides"][0]["fields"];
        EXPECT_FLOAT_EQ(collider["size"][1].get<float>(), expected[i].second) << expected[i].first;
        // A box is placed by its centre, so half the height puts its underside on the floor: 0.75
        // up and 1.5 tall spans 0 to 1.5.
        EXPECT_FLOAT_EQ(collider["center"][1].get<float>(), expected[i].second / 2) << expected[i].first;
    }
    int slippery = 0;
    for (const Json& c : (*Root(*doc, "Floor"))["components"]) {
        // A material on the collider marks the ice here. The six '~' cells lie in two runs of
        // three, and a run shares one collider.
        if (c.value("type", "") == "BoxCollider" && c["fields"].contains("material")) ++slippery;
    }
    EXPECT_EQ(slippery, 2) << "one icy collider for each of the two rows of ice";
}
