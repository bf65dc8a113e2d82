/*
 * Plays level 1 through its on-screen controls and checks what comes of it: a pallet delivered in
 * one run, a cone hit in the other. Drive and Forks hold a control down, step frames and poll a
 * condition, so a test names a goal over live positions rather than a length of time. Both release
 * the control at the end. Drive returns whether the goal was met; Forks does not, so the checks
 * after it have to show it.
 */
#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "forklift/Forklift_Controller.h"
#include "level/paletaDolna.h"

// Level 1 driven with the controls only: the forklift takes the first
// pallet on its forks, carries it to its zone and sets it down there.
class RealPlayTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadLevel("1", "", 0, 1);
        Seconds(0.5);
        forklift = GameObject::Find("Forklift")->GetComponentInChildren<Forklift_Controller>();
        ASSERT_TRUE(ui->GetSteeringWheelControl());
    }

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

    // Drives at a pedal setting until `done`, steering towards `heading`
    // (degrees, clockwise from north) or, when `target` is given, towards it.
    bool Drive(bool forward, float pedal, const std::function<bool()>& done, std::function<float()> heading,
               double maxSeconds = 10) {
        const char* control = forward ? "forward" : "brake";
        ui->SetControlPressed(control, true);
        forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
        bool reached = false;
        // At 60 frames a second the default 10 s allows 600 passes. The goal is asked for only
        // after a frame, so at least one runs.
        for (int frame = 0; frame < maxSeconds * 60 && !reached; ++frame) {
            // Wrapping picks the shorter turn: heading 5 with yaw 350 gives 15, not -345, so steer
            // is 0.6; from 25 degrees on it is full lock. Reversing flips the sign because the
            // same wheel angle then turns the body the other way.
            float error = Wrapped(heading() - Yaw());
            float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Frames(1);
            reached = done();
        }
        ui->SetControlPressed(control, false);
        ui->SetSteeringWheelInput(0);
        Seconds(1);  // roll to a stop
        return reached;
    }
    std::function<float()> Towards(Vector3 target) {
        // Worked out anew on each call, as the forklift moves. With x as the first argument,
        // straight along +z is 0 and along +x is 90.
        return [this, target] {
            Vector3 d = target - Position();
            return std::atan2(d.x, d.z) * 57.29578f;
        };
    }
    void Forks(const char* control, const std::function<bool()>& done) {
        ui->SetControlPressed(control, true);
        for (int frame = 0; frame < 8 * 60 && !done(); ++frame) Frames(1);
        ui->SetControlPressed(control, false);
    }

    Forklift_Controller* forklift = nullptr;
};

TEST_F(RealPlayTest, TheForksCarryThePalletToItsZoneAndTheDeliveryCounts) {
    paletaDolna* sensor = Pallet(1)->GetComponent<paletaDolna>();
    Vector3 start = Pallet(1)->transform()->position();
    ASSERT_TRUE(Drive(true, 0.3f, [&] { return Position().z >= start.z - 1.55f; }, [] { return 0.0f; }));
    EXPECT_TRUE(sensor->_activated);  // the forks went in under the deck
    Forks("up", [&] { return forklift->CarriageHeight() >= 0.35f; });
    Seconds(1.2);
    ASSERT_TRUE(sensor->_picked);
    EXPECT_GT(Pallet(1)->transform()->position().y, 0.15f);  // off the floor on the forks
    EXPECT_EQ(Marker(1)->transform()->parent(), Zone(1)->transform());
    ASSERT_TRUE(Drive(false, 0.3f, [&] { return Position().z <= 7.2f; }, [] { return 0.0f; }));
    Vector3 zone = Zone(1)->transform()->position();
    Vector3 stand = zone - Vector3{1.5f, 0, 0};
    // Aims 2 m past the stopping line, so the bearing does not swing round as the forklift reaches
    // it.
    ASSERT_TRUE(Drive(true, 0.35f, [&] { return Position().x >= stand.x; }, Towards(stand + Vector3{2, 0, 0})));
    Forks("down", [&] { return forklift->CarriageHeight() <= 0.01f; });
    Seconds(1.5);
    EXPECT_TRUE(Delivered(1));
    EXPECT_EQ(ui->_totalPalletsDelivered, 1);
    // Backing out at yaw 90 lowers x; the load must still count as delivered once the forks have
    // left it.
    ASSERT_TRUE(Drive(false, 0.3f, [&] { return Position().x <= stand.x - 2.0f; }, [] { return 90.0f; }));
    Seconds(1.5);
    EXPECT_TRUE(Delivered(1));
    EXPECT_TRUE(sensor->_dropped);
    Vector3 rest = Pallet(1)->transform()->position();
    EXPECT_LT(std::abs(rest.y), 0.05f);  // standing on the floor, not tipped over
    EXPECT_NEAR(rest.x, zone.x, 1.5f);
    EXPECT_NEAR(rest.z, zone.z, 1.5f);
}

TEST_F(RealPlayTest, BackingIntoAConeCountsOneCrash) {
    GameObject* cone = GameObject::Find("Obstacles/Cone (1)");
    ASSERT_TRUE(cone);
    Vector3 at = cone->transform()->position();
    // Tail first means facing away: a cone due west gives -90 + 180 = 90, so the forklift faces
    // east.
    auto tailTowardsCone = [this, at] {
        Vector3 d = at - Position();
        return std::atan2(d.x, d.z) * 57.29578f + 180.0f;
    };
    Drive(false, 0.7f, [&] { return !cone->activeSelf(); }, tailTowardsCone, 12);
    EXPECT_FALSE(cone->activeSelf());
    EXPECT_EQ(ui->_totalCrashesCount, 1);
}
