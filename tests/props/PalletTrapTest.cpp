// Places where a random driver once left the forklift unable to move, each
// rebuilt on a small plan: the motor must still move it both ways.
#include <cmath>

#include "forklift/Forklift_Controller.h"
#include "level/LevelFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {
const char* const kHall = R"(level 6
start north
map
####################
#.F...O...R...K....#
#..................#
#..................#
#........1.........#
#..................#
#..................#
#..................#
#........S.........#
#..................#
#..aa..........EE..#
#..aa..........EE..#
####################
end
)";

class PalletTrapTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadLevel("pallet_trap", kHall);
        Frames(30);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
    }

    Vector3 Position() const { return forklift->transform()->position(); }

    void Hold(const char* control, double seconds, float pedal = 1) {
        ui->SetControlPressed(control, true);
        for (int f = 0; f < std::lround(seconds * 60); ++f) {
            ui->SetForwardButtonSpeed(pedal);
            ui->SetReverseButtonSpeed(pedal);
            Frames(1);
        }
        ui->SetControlPressed(control, false);
    }

    int DriveWheelsOnTheFloor() const {
        int grounded = 0;
        for (WheelCollider* w : forklift->GetComponentsInChildren<WheelCollider>()) {
            if (w->gameObject()->name().rfind("WheelF", 0) == 0 && w->isGrounded()) ++grounded;
        }
        return grounded;
    }

    Forklift_Controller* forklift = nullptr;
};

// Forks lowered onto the top of a load rest there: pressing on would lift
// the forklift's front off its drive wheels, and neither pedal would move it.
TEST_F(PalletTrapTest, ForksLoweredOntoALoadKeepTheDriveWheelsOnTheFloor) {
    ui->SetControlPressed("up", true);
    while (forklift->_forksTargetPosition < 1.1f) Frames(1);
    ui->SetControlPressed("up", false);
    Seconds(1);
    Hold("forward", 2, 0.4f);  // the forks over the pallet, the mast short of it
    Seconds(1);
    const float over = forklift->CarriageHeight();
    ui->SetControlPressed("down", true);
    for (int f = 0; f < 4 * 60; ++f) {
        Frames(1);
        ASSERT_EQ(DriveWheelsOnTheFloor(), 2) << "frame " << f << " of lowering onto the load";
    }
    ui->SetControlPressed("down", false);
    EXPECT_LT(forklift->CarriageHeight(), over - 0.1f) << "the forks came down onto the load";
    EXPECT_GT(forklift->CarriageHeight(), 0.6f) << "and stopped on it";
    const Vector3 before = Position();
    Hold("brake", 2);
    EXPECT_GT(Vector3::Distance(Position(), before), 1.0f) << "reversing away from the load";
}
}  // namespace
