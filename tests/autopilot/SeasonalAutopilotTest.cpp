// The autopilot in the winter store and the random warehouses: the
// nutcrackers left off its floor (they are there to be knocked over), a
// finish drawn against a wall parked on with the forklift's finish box in
// it, the random warehouse surveyed after its draw switched its pieces on,
// a whole winter level played through the on-screen controls, and a
// sandbox run that drives round and quits.
#include <iostream>

#include "autopilot/AutopilotRun.h"
#include "autopilot/FloorGrid.h"
#include "autopilot/LevelSurvey.h"
#include "autopilot/RoutePlanner.h"
#include "autopilot/SeasonalPilot.h"
#include "core/PlayerDataManager.h"
#include "level/palletBase.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "support/EngineTest.h"

TEST(SeasonalPilotTest, AFinishAgainstAWallIsParkedOnWithTheFinishBoxInIt) {
    FloorGrid grid;
    grid.Reset(0, 0, 10, 10);
    grid.Mark(Bounds({5, 1, 0.5f}, {10, 2, 1}), FloorGrid::kSolid);  // the south wall
    grid.ComputeClearance({}, true);
    // A finish of 2 x 1 right at the wall: the forklift's middle does not fit at its centre.
    const Bounds finish({5, 0.5f, 1.5f}, {2, 1, 1});
    RoutePlanner planner(grid);
    for (float yaw : {0.0f, 90.0f}) EXPECT_FALSE(planner.Fits({5, 1.5f, yaw}, Footprint::Forklift(), 0.1f));
    const float boxAlong = -0.2f;
    const std::vector<RouteGoal> stands = SeasonalPilot::ParkingStands(grid, finish, boxAlong);
    ASSERT_FALSE(stands.empty());
    for (const RouteGoal& stand : stands) {
        EXPECT_TRUE(planner.Fits(stand.pose, Footprint::Forklift(), 0.1f));
        // The finish box (0.9 m deep) overlaps the finish.
        const Pose box = stand.pose.Offset(boxAlong, 0);
        EXPECT_LT(std::fabs(box.x - 5.0f), 1.0f + 0.3f);
        EXPECT_LT(std::fabs(box.z - 1.5f), 0.5f + 0.3f);
    }
}

class SeasonalAutopilotTest : public EngineTest {
protected:
    void Begin(const std::string& level) {
        AutopilotRun::Request request;
        request.level = level;
        const Status begun = AutopilotRun::Begin(*engine, request);
        ASSERT_TRUE(begun.ok()) << begun.error();
        Frames(30);
    }

    AutoplayResult Play(const std::string& level, double maxSeconds) {
        AutopilotRun::Request request;
        request.level = level;
        request.maxSeconds = maxSeconds;
        const AutoplayResult r = AutopilotRun::Play(*engine, request, kFrame, [this] { engine->Frame(kFrame); });
        std::cout << "autoplay " << r.ToJson().dump() << "\n";
        return r;
    }
};

TEST_F(SeasonalAutopilotTest, TheFloorLeavesNutcrackersOutAndKeepsWalls) {
    Begin("winter_0");
    LevelSurvey survey;
    ASSERT_TRUE(survey.Find());
    survey.BuildGrid();
    GameObject* obstacles = GameObject::Find("Obstacles");
    ASSERT_NE(obstacles, nullptr);
    int nutcrackers = 0;
    for (int i = 0; i < obstacles->transform()->childCount(); ++i) {
        Transform* child = obstacles->transform()->GetChild(i);
        if (child->gameObject()->name() != "Nutcracker") continue;
        ++nutcrackers;
        const Vector3 at = child->position();
        EXPECT_EQ(survey.grid().At(at.x, at.z), FloorGrid::kFree) << "at " << at.x << ", " << at.z;
    }
    EXPECT_GE(nutcrackers, 2);
    // The walls still stand on the grid: the hall's south-west corner.
    EXPECT_EQ(survey.grid().At(0.5f, 0.5f), FloorGrid::kSolid);
}

// The drawn pallets are the ones the survey sees, each on the grid where it stands.
TEST_F(SeasonalAutopilotTest, ARandomWarehouseIsSurveyedAsItsDrawLaidItOut) {
    Begin("Random_1");
    LevelSurvey survey;
    ASSERT_TRUE(survey.Find());
    survey.BuildGrid();
    int drawn = 0;
    for (int i = 0; i < survey.palletCount(); ++i) {
        palletBase* pallet = survey.Pallet(i);
        if (!pallet || !pallet->gameObject()->activeInHierarchy()) continue;
        ++drawn;
        const Vector3 at = pallet->transform()->position();
        EXPECT_EQ(survey.grid().At(at.x, at.z), FloorGrid::kPallet + i);
    }
    EXPECT_GE(drawn, 3);  // the warehouse draws three to five
}

// A winter level played through the on-screen controls: both pallets
// delivered among the snow and the nutcrackers, parked on the finish drawn
// against the south wall, and the winter challenges on the summary.
TEST_F(SeasonalAutopilotTest, FinishesTheFirstWinterLevel) {
    const AutoplayResult r = Play("winter_0", 600);
    EXPECT_TRUE(r.finished) << r.problem;
    EXPECT_EQ(r.delivered, 2);
    EXPECT_EQ(r.crashes, 0);
    // The summary lists the winter challenges (on normal the hard ones are locked).
    GameObject* root = GameObject::Find("UI Root");
    UIManager* ui = root ? root->GetComponent<UIManager>() : nullptr;
    ASSERT_NE(ui, nullptr);
    std::string lines;
    for (const Ref<UILabel>& label : ui->_challengesNamesLabels) {
        if (label && label->gameObject()->activeInHierarchy()) lines += label->text + "\n";
    }
    for (const char* key : {"ChallengeXmasLettersLabel", "ChallengeSnowballSmallLabel", "ChallengeXmasPosterLabel"}) {
        EXPECT_NE(lines.find(Loc::Get(key)), std::string::npos) << key << " not among:\n" << lines;
    }
}

// The sandbox has nothing to finish: the forklift drives round its pieces
// and leaves through the pause menu, which opens the game modes' second page.
TEST_F(SeasonalAutopilotTest, DrivesRoundTheSandboxAndLeavesItThroughThePauseMenu) {
    const AutoplayResult r = Play("Sandbox", 300);
    EXPECT_TRUE(r.finished) << r.problem;
    EXPECT_EQ(r.crashes, 0);
    EXPECT_GT(r.time, 10.0f);  // it drove round before leaving
    EXPECT_EQ(PlayerDataManager::Instance()->_goToLevelSelection, 200);
}
