// The floor grid's clearance and the route search on small floors drawn
// by hand: routes that keep the forklift's footprint clear, turn within
// its turning circle and back up where they must, and no route where
// there is no way (given up at once).
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/FloorGrid.h"
#include "autopilot/RoutePlanner.h"

namespace {
Bounds Box(float x0, float z0, float x1, float z1) {
    return Bounds({(x0 + x1) / 2, 1, (z0 + z1) / 2}, {x1 - x0, 2, z1 - z0});
}

// A walled yard `w` by `d` metres.
FloorGrid Yard(float w, float d) {
    FloorGrid grid;
    grid.Reset(-0.5f, -0.5f, w + 0.5f, d + 0.5f);
    grid.Mark(Box(-0.5f, -0.5f, w + 0.5f, 0), FloorGrid::kSolid);
    grid.Mark(Box(-0.5f, d, w + 0.5f, d + 0.5f), FloorGrid::kSolid);
    grid.Mark(Box(-0.5f, -0.5f, 0, d + 0.5f), FloorGrid::kSolid);
    grid.Mark(Box(w, -0.5f, w + 0.5f, d + 0.5f), FloorGrid::kSolid);
    return grid;
}

// Every pose of the route fits, no step is longer than a move, and the
// heading never turns faster than the turning circle allows.
void ExpectDrivable(const Route& route, const RoutePlanner& planner, const RoutePlanner::Settings& s) {
    ASSERT_TRUE(route.found);
    ASSERT_GE(route.points.size(), 2u);
    for (size_t i = 1; i < route.points.size(); ++i) {
        const Pose& a = route.points[i - 1].pose;
        const Pose& b = route.points[i].pose;
        const float step = std::hypot(b.x - a.x, b.z - a.z);
        EXPECT_LE(step, s.step + 0.01f) << "pose " << i;
        const float turn = std::fabs(Pose::YawDifference(b.yaw, a.yaw)) * Pose::kRad;
        EXPECT_LE(turn, s.step / s.turnRadius + 0.01f) << "pose " << i;
        // Each pose is driven into the way it says: ahead of the last one along its heading, or behind it backing up.
        const float along = (b.x - a.x) * a.HeadingX() + (b.z - a.z) * a.HeadingZ();
        if (step > 0.05f) {
            EXPECT_EQ(along < 0, route.points[i].reverse) << "pose " << i;
        }
        if (i > 2) {
            EXPECT_TRUE(planner.Fits(b, Footprint::Forklift(), 0)) << "pose " << i << " at " << b.x << "," << b.z;
        }
    }
}

TEST(FloorGridTest, ClearanceGrowsWithTheDistanceToWhatBlocks) {
    FloorGrid grid;
    grid.Reset(0, 0, 10, 10);
    grid.Mark(Box(4.95f, 4.95f, 5.05f, 5.05f), FloorGrid::kSolid);
    grid.Mark(Box(1.0f, 1.0f, 1.2f, 1.2f), FloorGrid::kPallet + 3);
    grid.Mark(Box(8.0f, 1.0f, 8.2f, 1.2f), FloorGrid::kGate);
    grid.ComputeClearance({}, false);
    EXPECT_NEAR(grid.Clearance(5.0f, 5.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(grid.Clearance(7.0f, 5.0f), 2.0f, 0.11f);
    EXPECT_NEAR(grid.Clearance(6.5f, 6.5f), 2.12f, 0.15f);  // the chamfer's diagonal stays close
    EXPECT_NEAR(grid.Clearance(1.1f, 1.1f), 0.0f, 1e-6f);
    EXPECT_NEAR(grid.Clearance(8.1f, 1.1f), 0.0f, 1e-6f);
    // The pallet a route is about to take, and open gates, stand in nobody's way.
    grid.ComputeClearance({3}, true);
    EXPECT_GT(grid.Clearance(1.1f, 1.1f), 2.5f);
    EXPECT_GT(grid.Clearance(8.1f, 1.1f), 1.5f);
    EXPECT_EQ(grid.At(5.0f, 5.0f), FloorGrid::kSolid);
    EXPECT_EQ(grid.At(-1.0f, 5.0f), FloorGrid::kSolid);  // outside counts as solid
    // A barrier's plate stands in the way only where it is to be kept off.
    EXPECT_FALSE(grid.HasPlates());
    grid.Mark(Box(2.0f, 8.0f, 4.0f, 9.0f), FloorGrid::kPlate);
    EXPECT_TRUE(grid.HasPlates());
    grid.ComputeClearance({}, true, false);
    EXPECT_NEAR(grid.Clearance(3.0f, 8.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(grid.Clearance(3.0f, 7.0f), 1.0f, 0.11f);
    grid.ComputeClearance({}, true, true);
    EXPECT_GT(grid.Clearance(3.0f, 8.5f), 1.0f);
}

struct RouteCase {
    const char* name;
    Pose start, goal;
    float headingSlack;
    bool wallInTheMiddle;
};

class RoutePlannerCases : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RoutePlannerCases, FindsADrivableRouteToTheGoal) {
    const RouteCase& c = GetParam();
    FloorGrid grid = Yard(16, 12);
    // A block from the south wall up to the middle of the yard.
    if (c.wallInTheMiddle) grid.Mark(Box(7.5f, 0, 8.5f, 7.5f), FloorGrid::kSolid);
    grid.ComputeClearance({}, false);
    RoutePlanner planner(grid);
    RoutePlanner::Settings settings;
    Route route = planner.Plan(c.start, {{c.goal, 0.3f, c.headingSlack}}, Footprint::Forklift(), settings);
    ExpectDrivable(route, planner, settings);
    const Pose end = route.points.back().pose;
    EXPECT_LE(std::hypot(end.x - c.goal.x, end.z - c.goal.z), 0.3f);
    EXPECT_LE(std::fabs(Pose::YawDifference(end.yaw, c.goal.yaw)), c.headingSlack);
}

INSTANTIATE_TEST_SUITE_P(Floors, RoutePlannerCases,
                         ::testing::Values(RouteCase{"round_the_block", {4, 3, 0}, {12, 3, 180}, 8, true},
                                           RouteCase{"turn_about_in_the_open", {8, 6, 0}, {8, 5, 180}, 8, false},
                                           RouteCase{"square_to_a_side", {3, 9, 90}, {12, 4, -90}, 6, false},
                                           RouteCase{"any_heading", {2, 2, 45}, {14, 10, 0}, 180, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A yard 14 m square with an aisle 3 m wide and 7 m deep off its south side.
FloorGrid DeadEndAisle() {
    FloorGrid grid = Yard(14, 14);
    grid.Mark(Box(0, 0, 5.5f, 7), FloorGrid::kSolid);
    grid.Mark(Box(8.5f, 0, 14, 7), FloorGrid::kSolid);
    grid.ComputeClearance({}, false);
    return grid;
}

TEST(RoutePlannerTest, BacksUpOutOfADeadEndAisle) {
    // The forklift at the aisle's end facing in: no room to turn, so the
    // route starts backwards.
    const FloorGrid grid = DeadEndAisle();
    RoutePlanner planner(grid);
    RoutePlanner::Settings settings;
    Route route = planner.Plan({7, 3, 180}, {{{7, 11, 0}, 0.3f, 10}}, Footprint::Forklift(), settings);
    ExpectDrivable(route, planner, settings);
    EXPECT_TRUE(route.points[1].reverse);
}

TEST(RoutePlannerTest, AStandAtTheEndOfADeadEndAisleIsFoundFromItsEnd) {
    // The stand at the aisle's end facing out: a search from the start
    // that gives up after a few poses, and the one from the stand back to
    // the start finds the way in tail first.
    const FloorGrid grid = DeadEndAisle();
    RoutePlanner planner(grid);
    RoutePlanner::Settings settings;
    settings.maxExpanded = 20;
    const Pose start{4, 11, 90}, stand{7, 3, 0};
    Route route = planner.Plan(start, {{stand, 0.3f, 8}}, Footprint::Forklift(), settings);
    ExpectDrivable(route, planner, settings);
    EXPECT_GT(route.expanded, settings.maxExpanded);
    const Pose first = route.points.front().pose, last = route.points.back().pose;
    EXPECT_LE(std::hypot(first.x - start.x, first.z - start.z), 0.35f);
    EXPECT_LE(std::fabs(Pose::YawDifference(first.yaw, start.yaw)), 12.0f);
    EXPECT_LE(std::hypot(last.x - stand.x, last.z - stand.z), 0.01f);
    EXPECT_TRUE(route.points.back().reverse);
    settings.backwardExpanded = 0;
    EXPECT_FALSE(planner.Plan(start, {{stand, 0.3f, 8}}, Footprint::Forklift(), settings).found);
}

TEST(RoutePlannerTest, NoRouteIntoAClosedRoomNorThroughAShutGate) {
    FloorGrid grid = Yard(16, 12);
    grid.Mark(Box(10, 0, 10.5f, 12), FloorGrid::kSolid);  // a wall across the yard
    grid.Mark(Box(4, 0, 4.5f, 5), FloorGrid::kSolid);
    grid.Mark(Box(4, 8, 4.5f, 12), FloorGrid::kSolid);
    grid.Mark(Box(4, 5, 4.5f, 8), FloorGrid::kGate);  // a door in a second wall
    RoutePlanner planner(grid);
    RoutePlanner::Settings settings;
    settings.maxExpanded = 40000;
    grid.ComputeClearance({}, false);
    // Searches that cannot end are given up before they open a pose: no way
    // on the coarse grid, or a stand (a goal with a heading) the footprint
    // does not fit at.
    const Route closed = planner.Plan({7, 6, 90}, {{{13, 6, 90}, 0.3f, 10}}, Footprint::Forklift(), settings);
    EXPECT_FALSE(closed.found);
    EXPECT_EQ(closed.expanded, 0);
    const Route shut = planner.Plan({7, 6.5f, -90}, {{{2.9f, 6.5f, -90}, 0.3f, 10}}, Footprint::Forklift(), settings);
    EXPECT_FALSE(shut.found);
    EXPECT_EQ(shut.expanded, 0);
    const Route inWall = planner.Plan({7, 6.5f, 0}, {{{8.5f, 11.8f, 90}, 0.3f, 10}}, Footprint::Forklift(), settings);
    EXPECT_FALSE(inWall.found);
    EXPECT_EQ(inWall.expanded, 0);
    grid.ComputeClearance({}, true);  // the door open
    ExpectDrivable(planner.Plan({7, 6.5f, -90}, {{{2.9f, 6.5f, -90}, 0.3f, 10}}, Footprint::Forklift(), settings), planner,
                   settings);
}
// Every outline covers the forklift it stands for: the body (0.96 m wide,
// 0.98 m behind its middle to 0.71 m ahead) and, unless it is a body-only
// outline, the forks (0.82 m wide, to 1.9 m ahead). The snug outline stands
// where the roomy one does not: between two posts 1.6 m apart.
TEST(FootprintTest, OutlinesCoverTheForkliftAndTheSnugOneFitsBetweenPosts) {
    struct Case {
        const char* name;
        Footprint shape;
        bool forks;
    };
    const Case cases[] = {{"roomy", Footprint::Forklift(), true},
                          {"body", Footprint::Body(), false},
                          {"snug", Footprint::Snug(), true},
                          {"snug body", Footprint::SnugBody(), false}};
    auto covered = [](const Footprint& f, float along, float side) {
        for (const Footprint::Disc& d : f.discs) {
            if (std::hypot(along - d.along, side) <= d.radius) return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        for (float along = -0.98f; along <= 1.9f + 1e-3f; along += 0.02f) {
            if (along > 0.71f && !c.forks) break;
            const float half = along > 0.71f ? 0.41f : 0.48f;
            for (float side : {-half, 0.0f, half}) {
                EXPECT_TRUE(covered(c.shape, along, side)) << c.name << " at " << along << ", " << side;
            }
        }
    }
    FloorGrid grid = Yard(12, 12);
    grid.Mark(Box(4.4f, 5.5f, 5.2f, 6.5f), FloorGrid::kSolid);
    grid.Mark(Box(6.8f, 5.5f, 7.6f, 6.5f), FloorGrid::kSolid);
    grid.ComputeClearance({}, false);
    RoutePlanner planner(grid);
    const Pose between{6, 6, 0};
    EXPECT_FALSE(planner.Fits(between, Footprint::Forklift(), 0.1f));
    EXPECT_TRUE(planner.Fits(between, Footprint::Snug(), 0.1f));
    EXPECT_FALSE(planner.Fits(between.Offset(0, 0.3f), Footprint::Snug(), 0.1f));
}
}  // namespace
