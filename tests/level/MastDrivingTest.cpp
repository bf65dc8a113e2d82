#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "forklift/Forklift_Controller.h"
#include "level/paletaDolna.h"

// Levels of the harbour and the cold store driven with the controls: the
// mast sets loads onto docks.
class MastDrivingTest : public LevelFixture {
protected:
    void Start(const std::string& level) {
        LoadLevel(level, "", 0, std::stoi(level));
        Seconds(0.5);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
        ASSERT_TRUE(ui->GetSteeringWheelControl());
    }

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }

    // Heading (degrees clockwise from north) from the forklift to a point;
    // backing up, the tail points there instead.
    float HeadingTo(Vector3 target, bool forward) const {
        Vector3 d = target - Position();
        return std::atan2(d.x, d.z) * 57.29578f + (forward ? 0.0f : 180.0f);
    }

    // Drives at a pedal setting, steering each frame towards `aim`, until `done`.
    bool Steer(bool forward, float pedal, Vector3 aim, const std::function<bool()>& done, double maxSeconds = 15) {
        return Steer(forward, pedal, [aim] { return aim; }, done, maxSeconds);
    }
    // The same along the line x = `x` northwards, aiming a little ahead on it.
    bool AlongX(float x, float pedal, const std::function<bool()>& done, float ahead = 1.5f) {
        return Steer(true, pedal, [this, x, ahead] { return Vector3{x, 0, Position().z + ahead}; }, done);
    }
    bool Steer(bool forward, float pedal, const std::function<Vector3()>& aim, const std::function<bool()>& done,
               double maxSeconds = 15) {
        const char* control = forward ? "forward" : "brake";
        ui->SetControlPressed(control, true);
        forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
        bool reached = false;
        for (int frame = 0; frame < maxSeconds * 60 && !reached; ++frame) {
            float error = std::remainder(HeadingTo(aim(), forward) - Yaw(), 360.0f);
            float steer = std::clamp(error / 20.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Frames(1);
            reached = done();
        }
        ui->SetControlPressed(control, false);
        ui->SetSteeringWheelInput(0);
        Seconds(1);
        return reached;
    }

    // Drives with the wheel held at a turn until the forklift faces `yaw`.
    bool Turn(bool forward, float pedal, float wheel, float yaw, double maxSeconds = 15) {
        const char* control = forward ? "forward" : "brake";
        ui->SetControlPressed(control, true);
        forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
        ui->SetSteeringWheelInput(wheel);
        bool reached = false;
        for (int frame = 0; frame < maxSeconds * 60 && !reached; ++frame) {
            Frames(1);
            reached = std::abs(std::remainder(Yaw() - yaw, 360.0f)) < 8;
        }
        ui->SetControlPressed(control, false);
        ui->SetSteeringWheelInput(0);
        Seconds(1);
        return reached;
    }

    bool ForksTo(float height, double maxSeconds = 20) {
        const char* control = forklift->CarriageHeight() < height ? "up" : "down";
        bool up = control[0] == 'u';
        ui->SetControlPressed(control, true);
        bool reached = false;
        for (int frame = 0; frame < maxSeconds * 60 && !reached; ++frame) {
            Frames(1);
            reached = up ? forklift->CarriageHeight() >= height : forklift->CarriageHeight() <= height;
        }
        ui->SetControlPressed(control, false);
        Seconds(0.5);
        return reached;
    }

    std::string Where() const {
        return "at " + std::to_string(Position().x) + ", " + std::to_string(Position().z) + " facing " + std::to_string(Yaw());
    }

    Forklift_Controller* forklift = nullptr;
};

// Level 9: the third pallet is taken off the quay floor, carried to the
// loading dock, lifted above the dock's edge and set down on top, where its
// delivery counts.
TEST_F(MastDrivingTest, ALoadLiftedAboveTheDocksEdgeIsSetDownOnItAndCounts) {
    Start("9");
    Vector3 pallet = Pallet(3)->transform()->position();
    Vector3 dock = Zone(3)->transform()->position();
    ASSERT_NEAR(dock.y, 1.0f, 1e-4);
    // Round to face the pallet from the south with room to come in straight.
    ASSERT_TRUE(Steer(true, 0.5f, {pallet.x - 2.5f, 0, 5.2f}, [&] { return Position().x >= pallet.x - 2.6f; })) << Where();
    ASSERT_TRUE(Steer(true, 0.35f, {pallet.x, 0, pallet.z}, [&] { return Position().z >= 7.0f; })) << Where();
    ASSERT_TRUE(AlongX(pallet.x, 0.3f, [&] { return Position().z >= pallet.z - 3.2f; }, 2.5f)) << Where();
    ASSERT_TRUE(AlongX(pallet.x, 0.3f, [&] { return Position().z >= pallet.z - 1.6f; })) << Where();
    EXPECT_NEAR(Pallet(3)->transform()->position().z, pallet.z, 0.15f) << "the forks slid in under the deck, " << Where();
    ASSERT_TRUE(ForksTo(0.35f));
    Seconds(1.2);
    ASSERT_TRUE(Pallet(3)->GetComponent<paletaDolna>()->_picked) << Where();
    EXPECT_GT(Pallet(3)->transform()->position().y, 0.15f) << "off the floor on the forks";

    // Back out towards the dock's side, then drive at the dock with the load up.
    ASSERT_TRUE(Steer(false, 0.3f, {pallet.x, 0, 0}, [&] { return Position().z <= pallet.z - 4.0f; })) << Where();
    EXPECT_GT(Pallet(3)->transform()->position().y, 0.15f) << "still on the forks, " << Where();
    ASSERT_TRUE(Turn(false, 0.5f, -0.7f, 90)) << Where();
    // A loaded carriage rises far slower than an empty one; give it time.
    ASSERT_TRUE(ForksTo(dock.y + 0.25f, 90)) << "the load rises above the dock's edge; forks at " << forklift->CarriageHeight();
    float edge = dock.x - 1.0f;
    ASSERT_TRUE(Steer(true, 0.3f, {dock.x + 4, 0, dock.z}, [&] { return Position().x >= edge - 0.95f; })) << Where();
    ASSERT_TRUE(ForksTo(dock.y - 0.02f)) << "the forks come down into the pallet's gap, clear of its deck";
    Seconds(1.5);
    EXPECT_TRUE(Delivered(3)) << "load at " << Pallet(3)->transform()->position().y << " m";
    ASSERT_TRUE(Steer(false, 0.3f, {edge - 8, 0, dock.z}, [&] { return Position().x <= edge - 3.0f; })) << Where();
    Seconds(1.5);
    EXPECT_TRUE(Delivered(3));
    EXPECT_NEAR(Pallet(3)->transform()->position().y, dock.y, 0.05f) << "the load stays on the dock";
}
