// The autopilot among the rodeo's walking people and in its mini-games:
// where a walker will be (the order of the points for each kind of path,
// the pace and the waits), when someone first comes near a standing or a
// moving forklift, the ball's way round a wall into the goal, and the
// bowling and basketball levels played through the on-screen controls.
#include <iostream>

#include "autopilot/AutopilotRun.h"
#include "autopilot/FloorGrid.h"
#include "autopilot/RodeoCrowd.h"
#include "autopilot/RodeoPilot.h"
#include "support/EngineTest.h"

namespace {
Walker ThreePoints(bool loop, bool pingpong) {
    Walker w;
    w.points = {{0, 0, 2.0f, 0}, {6, 0, 2.0f, 0}, {6, 6, 2.0f, 0}};
    w.loop = loop, w.pingpong = pingpong;
    w.x = 0, w.z = 0;
    w.current = 0;
    w.waiting = true;  // just arrived at the first point
    w.waitLeft = 0;
    return w;
}

// The points a walker comes to, in order, over `seconds`.
std::vector<int> Visits(const Walker& w, float seconds) {
    std::vector<int> order;
    for (const Pose& p : w.Forecast(0.05f, static_cast<int>(seconds / 0.05f))) {
        for (int i = 0; i < static_cast<int>(w.points.size()); ++i) {
            const Walker::Point& q = w.points[static_cast<size_t>(i)];
            if (std::hypot(p.x - q.x, p.z - q.z) < 0.6f && (order.empty() || order.back() != i)) order.push_back(i);
        }
    }
    return order;
}
}  // namespace

TEST(RodeoCrowdTest, WalkersComeToTheirPointsInThePathsOrder) {
    const struct {
        bool loop, pingpong;
        std::vector<int> order;
    } cases[] = {
        {false, true, {0, 1, 2, 1, 0, 1, 2}},
        {true, false, {0, 1, 2, 0, 1, 2}},
        {false, false, {0, 1, 2}},  // an open path ends standing at its last point
    };
    for (const auto& c : cases) {
        const std::vector<int> order = Visits(ThreePoints(c.loop, c.pingpong), 33.0f);
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + std::min(order.size(), c.order.size())), c.order)
            << "loop " << c.loop << " pingpong " << c.pingpong;
        if (!c.loop && !c.pingpong) {
            EXPECT_EQ(order.size(), 3u);
        }
    }
}

TEST(RodeoCrowdTest, AWalkerKeepsThePaceOfThePointLeftAndWaitsThere) {
    Walker w = ThreePoints(false, true);
    w.points[0].wait = 0;
    w.waitLeft = 1.5f;          // still waiting a second and a half at the first point
    w.points[0].speed = 1.0f;   // then walking at 1 m/s
    const std::vector<Pose> at = w.Forecast(0.5f, 8);
    EXPECT_NEAR(at[2].x, 0.0f, 1e-3f);  // at 1 s: still there
    EXPECT_NEAR(at[7].x, 2.0f, 0.06f);  // at 3.5 s: two seconds of walking
    EXPECT_NEAR(at[7].z, 0.0f, 1e-3f);
    // A standing point's gait never leaves it.
    Walker still = ThreePoints(false, true);
    still.points[0].speed = Walker::GaitSpeed(0);
    EXPECT_NEAR(still.Forecast(0.5f, 20).back().x, 0.0f, 1e-3f);
}

TEST(RodeoCrowdTest, FirstContactIsWhenSomeoneComesNearTheForklift) {
    // Someone walks along z = 0 from x = -5 eastwards at 1 m/s.
    Walker w;
    w.points = {{-5, 0, 1.0f, 0}, {5, 0, 1.0f, 0}};
    w.pingpong = true;
    w.x = -5, w.z = 0;
    w.waiting = true;
    RodeoCrowd crowd;
    crowd.Set({w}, 10.0f);
    const Footprint disc{{{0.0f, 0.5f}}};
    // Reach 0.5 + 0.35 + 0.15 = 1 m: the walker is there at x = -1, after 4 s.
    std::vector<Pose> awayNorth;
    for (int i = 0; i < 41; ++i) awayNorth.push_back({0, 0.25f * static_cast<float>(i), 0});
    const struct {
        const char* plan;
        std::vector<Pose> poses;
        float contact;
    } cases[] = {
        {"standing on the walker's line", {{0, 0, 0}}, 4.0f},
        {"standing beside it", {{0, 1.2f, 0}}, -1.0f},
        {"leaving the line at 1 m/s", awayNorth, -1.0f},
        {"standing in the walker's way at its end", {{5, 0, 0}}, 9.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(crowd.FirstContact(c.poses, disc, 0.15f), c.contact, 0.26f) << c.plan;
}

TEST(RodeoPilotTest, TheBallsWayGoesRoundAWallIntoTheGoal) {
    FloorGrid grid;
    grid.Reset(0, 0, 12, 12);
    // The hall's walls and a wall block across the middle, open at the east.
    for (const Bounds& wall : {Bounds({6, 1, 0.25f}, {12, 2, 0.5f}), Bounds({6, 1, 11.75f}, {12, 2, 0.5f}),
                               Bounds({0.25f, 1, 6}, {0.5f, 2, 12}), Bounds({11.75f, 1, 6}, {0.5f, 2, 12}),
                               Bounds({4.5f, 1, 6}, {9, 2, 1})}) {
        grid.Mark(wall, FloorGrid::kSolid);
    }
    const Bounds goal({4, 0.5f, 10}, {2, 1, 2});
    const float radius = 0.55f, room = 0.6f;
    const std::vector<Pose> path = RodeoPilot::BallPath(grid, {4, 2.5f, 0}, goal, radius, room);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.front().x, 4.0f, 1e-3f);
    EXPECT_GT(path.back().x, goal.min().x);
    EXPECT_LT(path.back().x, goal.max().x);
    EXPECT_GT(path.back().z, goal.min().z);
    EXPECT_LT(path.back().z, goal.max().z);
    // Round the block's open end, with room to spare all the way (the
    // first steps leave the ball's own place).
    bool eastOfTheBlock = false;
    for (size_t i = 6; i < path.size(); ++i) {
        const Pose& p = path[i];
        const float dx = std::max({0.0f, p.x - 9.0f}), dz = std::max({0.0f, 5.5f - p.z, p.z - 6.5f});
        EXPECT_GE(std::hypot(dx, dz), radius + room - 0.2f) << "at " << p.x << ", " << p.z;
        eastOfTheBlock = eastOfTheBlock || (p.x > 9.0f && std::fabs(p.z - 6) < 0.5f);
    }
    EXPECT_TRUE(eastOfTheBlock);
    // Walled off: no way at all.
    grid.Mark(Bounds({10.5f, 1, 6}, {3, 2, 1}), FloorGrid::kSolid);
    EXPECT_TRUE(RodeoPilot::BallPath(grid, {4, 2.5f, 0}, goal, radius, room).empty());
}

class RodeoAutopilotTest : public EngineTest {
protected:
    AutoplayResult Play(const std::string& level) {
        AutopilotRun::Request request;
        request.level = level;
        request.maxSeconds = 400;
        const AutoplayResult r = AutopilotRun::Play(*engine, request, kFrame, [this] { engine->Frame(kFrame); });
        std::cout << "autoplay " << r.ToJson().dump() << "\n";
        return r;
    }
};

// The mini-games played through the on-screen controls: each standing pin
// driven through until all six count; the ball sent against a bin (it rolls
// on and on until one slows it), then pushed round the block, through the
// gap and into the goal without touching a wall.
TEST_F(RodeoAutopilotTest, KnocksOverEveryPinOfTheBowlingLevel) {
    const AutoplayResult r = Play("r_4");
    EXPECT_TRUE(r.finished) << r.problem;
    EXPECT_EQ(r.delivered, 6);
    EXPECT_EQ(r.crashes, 0);
}

TEST_F(RodeoAutopilotTest, PushesTheBallIntoTheGoal) {
    const AutoplayResult r = Play("r_1");
    EXPECT_TRUE(r.finished) << r.problem;
    EXPECT_EQ(r.delivered, 1);
    EXPECT_EQ(r.crashes, 0);
}
