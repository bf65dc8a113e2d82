// Level 1 played through the automation interface: the start popup, the
// first pallet driven onto the forks and into its zone with the on-screen
// pedals, forks buttons and wheel, the second set down in its zone, the
// forklift driven round onto the finish, the summary counted and stored, and
// continue back to the menu's warehouse page.
#include <cmath>
#include <functional>

#include "InterfaceFixture.h"
#include "forklift/Forklift_Controller.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace {
class LevelOnePlayTest : public InterfaceFixture {
protected:
    const std::string kButtons = "\"UI Root/ForkliftControls/OnScreenButtons/";

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }

    // Holds a pedal until `done`, steering the wheel towards `heading`.
    bool Drive(bool forward, const std::function<bool()>& done, const std::function<float()>& heading,
               float pedal = 0.3f) {
        const std::string button = kButtons + "BottomRight/" + (forward ? "ForwardButton\"" : "ReverseButton\"");
        Run("press " + button);
        bool reached = false;
        for (int frame = 0; frame < 1200 && !reached; ++frame) {
            forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
            const float error = std::remainder(heading() - Yaw(), 360.0f);
            const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Frames(1);
            reached = done();
        }
        Run("release " + button);
        ui->SetSteeringWheelInput(0);
        Seconds(1);
        return reached;
    }
    void Forks(const char* button, const std::function<bool()>& done) {
        Run("press " + kButtons + "BottomRight/" + button + "\"");
        for (int frame = 0; frame < 480 && !done(); ++frame) Frames(1);
        Run("release " + kButtons + "BottomRight/" + button + "\"");
    }

    Forklift_Controller* forklift = nullptr;
};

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

    // Round the first zone to the east side of the second, facing the finish.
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
    for (Vector3 waypoint : {Vector3{14.5f, 0, 7.6f}, Vector3{18.0f, 0, 5.5f}, Vector3{18.0f, 0, 4.3f}}) {
        ASSERT_TRUE(Drive(true, near(waypoint, 1.0f), towards(waypoint), 0.5f)) << waypoint.x << "," << waypoint.z;
    }

    // The second pallet is set down in its zone by hand.
    const Vector3 zone2 = GameObject::Find("DeliveryZones/Zone (2)")->transform()->position();
    Run("set \"Pallets/Pallet (2)\" Transform position [" + std::to_string(zone2.x) + ", 0.02, " +
        std::to_string(zone2.z) + "]");
    Seconds(1.5);
    EXPECT_EQ(ui->_totalPalletsDelivered, 2);
    EXPECT_EQ(Text("HUD/TopLeft/PalletsCounter/Pill"), "2/2");
    ASSERT_TRUE(Run("active Finish").get<bool>());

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
}
}  // namespace
