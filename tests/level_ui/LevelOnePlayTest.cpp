// Level 1 played through the automation interface: the start popup, the
// pallets driven onto the forks and into their zones one after the other
// with the on-screen pedals, forks buttons and wheel, the forklift driven
// onto the finish, the summary counted and stored, and
// continue back to the menu's warehouse page.
#include <cmath>
#include <functional>

#include "OnScreenDriving.h"
#include "forklift/Forklift_Controller.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace {
using LevelOnePlayTest = OnScreenDriving;

TEST_F(LevelOnePlayTest, DeliverFinishCountAndGoBackToTheWarehouse) {
    Profile().RemoveJustCreatedSaveFlag();
    Load(1, 0, "");
    Seconds(0.5);
    forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
    ASSERT_TRUE(Active("StartPopups/LevelStartPopup"));
    ui->PressForward();
    ASSERT_FALSE(ui->GetControls("forward"));  // held by the popup
    CloseStartPopup();
    ASSERT_TRUE(ui->GetSteeringWheelControl());

    // The first pallet: straight ahead, onto the forks, up, back, to its zone.
    GameObject* pallet1 = GameObject::Find("Pallets/Pallet (1)");
    const Vector3 start = pallet1->transform()->position();
    ASSERT_TRUE(Drive(true, [&] { return Position().z >= start.z - 1.55f; }, [] { return 0.0f; }));
    Forks("UpButton", [&] { return forklift->CarriageHeight() >= 0.35f; });
    Seconds(1.2);
    ASSERT_GT(pallet1->transform()->position().y, 0.15f);
    ASSERT_TRUE(Drive(false, [&] { return Position().z <= 7.2f; }, [] { return 0.0f; }));
    const Vector3 zone = GameObject::Find("DeliveryZones/Zone (1)")->transform()->position();
    const Vector3 stand = zone - Vector3{1.5f, 0, 0};
    ASSERT_TRUE(Drive(true, [&] { return Position().x >= stand.x; }, [&] {
        const Vector3 d = stand + Vector3{2, 0, 0} - Position();
        return std::atan2(d.x, d.z) * 57.29578f;
    }));
    Forks("DownButton", [&] { return forklift->CarriageHeight() <= 0.01f; });
    Seconds(1.5);
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= stand.x - 2.0f; }, [] { return 90.0f; }));
    EXPECT_EQ(Text("HUD/TopLeft/PalletsCounter/Pill"), "1/2");

    auto towards = [this](Vector3 target) {
        return [this, target] {
            const Vector3 d = target - Position();
            return std::atan2(d.x, d.z) * 57.29578f;
        };
    };
    auto near = [this](Vector3 target, float metres) {
        return [this, target, metres] {
            const Vector3 d = target - Position();
            return std::sqrt(d.x * d.x + d.z * d.z) < metres || ui->_levelFinished;
        };
    };

    // The second pallet stands west of the start, its openings north and
    // south: back away from the first zone, loop round to its north side and
    // come down onto it facing south.
    GameObject* pallet2 = GameObject::Find("Pallets/Pallet (2)");
    const Vector3 p2 = pallet2->transform()->position();
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= 9.0f; }, [] { return 90.0f; }));
    const Vector3 loop{8.0f, 0, 12.5f};
    ASSERT_TRUE(Drive(true, near(loop, 1.0f), towards(loop), 0.3f));
    // West along the racks, then a full turn left onto the pallet's line.
    const auto westAlongRacks = [&] { return std::atan2(-2.0f, 12.6f - Position().z) * 57.29578f; };
    ASSERT_TRUE(Drive(true, [&] { return Position().x <= p2.x + 2.5f; }, westAlongRacks, 0.25f));
    ASSERT_TRUE(Drive(true, [&] { return std::abs(std::remainder(Yaw() - 180.0f, 360.0f)) < 5.0f; },
                      [] { return 180.0f; }, 0.25f));
    // Down the pallet's centre line, aiming a metre and a half ahead on it.
    const auto southAlongPallet = [&] { return std::atan2(p2.x - Position().x, -1.5f) * 57.29578f; };
    ASSERT_TRUE(Drive(true, [&] { return Position().z <= p2.z + 1.55f; }, southAlongPallet, 0.2f));
    Forks("UpButton", [&] { return forklift->CarriageHeight() >= 0.35f; });
    Seconds(1.2);
    ASSERT_GT(pallet2->transform()->position().y, 0.15f);
    ASSERT_TRUE(Drive(false, [&] { return Position().z >= p2.z + 3.0f; }, [] { return 180.0f; }));

    // Into the second zone from the west, down, and back out.
    const Vector3 zone2 = GameObject::Find("DeliveryZones/Zone (2)")->transform()->position();
    const Vector3 stand2 = zone2 - Vector3{1.5f, 0, 0};
    for (Vector3 waypoint : {Vector3{8.5f, 0, zone2.z}, Vector3{stand2.x - 2.5f, 0, zone2.z}}) {
        ASSERT_TRUE(Drive(true, near(waypoint, 1.0f), towards(waypoint), 0.3f))
            << waypoint.x << "," << waypoint.z << " from " << Position().x << "," << Position().z;
    }
    ASSERT_TRUE(Drive(true, [&] { return Position().x >= stand2.x; }, towards(stand2 + Vector3{3, 0, 0})));
    Forks("DownButton", [&] { return forklift->CarriageHeight() <= 0.01f; });
    Seconds(1.5);
    ASSERT_TRUE(Drive(false, [&] { return Position().x <= stand2.x - 2.0f; }, [] { return 90.0f; }));
    EXPECT_EQ(ui->_totalPalletsDelivered, 2);
    EXPECT_EQ(Text("HUD/TopLeft/PalletsCounter/Pill"), "2/2");
    ASSERT_TRUE(Run("active Finish").get<bool>());
    const Vector3 pass{14.0f, 0, 3.4f};
    ASSERT_TRUE(Drive(true, near(pass, 1.0f), towards(pass), 0.4f));

    // Onto the finish: the level ends.
    EXPECT_GT(ui->timer, 5);
    const Vector3 finish = GameObject::Find("Finish")->transform()->position();
    ASSERT_TRUE(Drive(true, near(finish, 0.6f), towards(finish), 0.5f));
    EXPECT_TRUE(ui->_levelFinished);
    const float finalTime = ui->timer;
    Seconds(7);
    EXPECT_TRUE(Active("LevelSummary"));
    EXPECT_EQ(Text("LevelSummary/Movable/ScorePage/ScoreCard/Deliveries/Points"), "500");
    const int stars = Profile().GetLevelProgress(1);
    EXPECT_EQ(stars, 3);  // 500 of 300 / 400 / 500
    EXPECT_EQ(ui->timer, finalTime);  // the clock stopped at the finish
    EXPECT_GT(Profile().GetExperienceToBeAdded(), 0);

    // A first three-star run opens the box; claiming it brings the continue button.
    Run("tap \"UI Root/LootBoxLayer/BoxButton/Button\"");
    Seconds(0.5);
    Run("tap \"UI Root/LootBoxLayer/RewardButton/Button\"");
    Seconds(0.6);
    Run("tap \"UI Root/LevelSummary/ContinueButton\"");
    Seconds(0.5);
    Run("tap \"UI Root/LevelSummary/ContinueButton\"");
    EXPECT_EQ(Profile()._goToLevelSelection, 1);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "mainMenu");
    // Every text of the run was a known key (the summary's total once asked
    // for the key "0").
    for (const LogLine& line : LogCapture::Lines()) {
        EXPECT_EQ(line.text.find("Localization key not found"), std::string::npos) << line.text;
    }
}
}  // namespace
