#include <cmath>

#include "PhysicsFixture.h"
#include "TestVehicle.h"

namespace {
class WheelColliderTest : public PhysicsFixture {
protected:
    // Settles the vehicle on the floor, then drives the front wheels for 2 s.
    void DriveOff(TestVehicle& v) {
        StepSeconds(1);
        v.Drive(400, 0);
        StepSeconds(2);
    }
};

TEST_F(WheelColliderTest, VehicleRestsOnItsSuspensionAtTheTargetPosition) {
    Floor();
    TestVehicle v({0, 0, 0});
    StepSeconds(2);
    float total = 0;
    for (WheelCollider* w : v.wheels) {
        EXPECT_TRUE(w->isGrounded());
        total += w->sprungMass();
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        // Half of the 0.15 m travel: the wheel's centre 0.075 m below its mount.
        EXPECT_NEAR(w->transform()->position().y - p.y, 0.075f, 0.01f);
        EXPECT_NEAR(p.y, TestVehicle::kRadius, 0.01f);
    }
    EXPECT_NEAR(total, 2500, 1);
    // The counterweight puts more weight on the rear wheels.
    EXPECT_GT(v.wheels[2]->sprungMass(), v.wheels[0]->sprungMass());
    EXPECT_LT(v.body->velocity().magnitude(), 0.01f);
    WheelHit hit;
    ASSERT_TRUE(v.wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, v.wheels[0]->sprungMass() * 9.81f, 0.01f * hit.force);
    EXPECT_EQ(hit.collider, GameObject::Find("Floor")->GetComponent<BoxCollider>());
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForwardWithPositiveRpm) {
    Floor();
    TestVehicle v({0, 0, 0});
    DriveOff(v);
    // 2 x 400 N m at 0.3 m is 2,667 N: about 1.07 m/s^2 on 2,500 kg.
    EXPECT_NEAR(v.speed(), 2.13f, 0.2f);
    EXPECT_GT(v.root->transform()->position().z, 1.8f);
    EXPECT_NEAR(v.root->transform()->position().x, 0, 0.05f);
    float rpm = v.speed() / (2 * Mathf::PI * TestVehicle::kRadius) * 60;
    for (WheelCollider* w : v.wheels) EXPECT_NEAR(w->rpm(), rpm, 0.05f * rpm);
    // The wheel models turn: a quarter second later the spin angle moved on.
    Vector3 p;
    Quaternion before, after;
    v.wheels[0]->GetWorldPose(p, before);
    Steps(5);
    v.wheels[0]->GetWorldPose(p, after);
    EXPECT_GT(Quaternion::Angle(before, after), 5);
}

// The game brakes by adding brake torque and leaving the last motor torque on.
TEST_F(WheelColliderTest, BrakesStopTheVehicleHoldItAndLetItReverse) {
    Floor();
    TestVehicle v({0, 0, 0});
    DriveOff(v);
    ASSERT_GT(v.speed(), 1.8f);
    v.Drive(400, 1000);
    // 2 x 600 N m net at 0.3 m: 1.6 m/s^2, so about 1.3 s to stop.
    StepSeconds(1.8);
    EXPECT_NEAR(v.speed(), 0, 0.01f);
    for (WheelCollider* w : v.wheels) EXPECT_EQ(w->rpm(), 0);
    float z = v.root->transform()->position().z;
    StepSeconds(2);
    EXPECT_NEAR(v.root->transform()->position().z, z, 0.005f);

    v.Drive(-400, 0);
    StepSeconds(1);
    EXPECT_LT(v.speed(), -0.8f);
    EXPECT_LT(v.wheels[0]->rpm(), 0);
}

// Rear steering with positive angles turns the vehicle left. With the inner
// wheel turned further than the outer one (no tyre scrub) the front axle runs
// on the circle the geometry gives. (Both rear wheels at the same 31 degrees,
// as the game steers, scrub and run about a fifth wider.)
TEST_F(WheelColliderTest, SteeringTurnsACircleOfTheExpectedSize) {
    Floor(100);
    TestVehicle v({0, 0, 0});
    StepSeconds(1);
    const float expected = 2.5f;
    const float halfTrack = 0.55f;
    v.wheels[2]->steerAngle = std::atan(TestVehicle::kWheelbase / (expected - halfTrack)) * Mathf::Rad2Deg;
    v.wheels[3]->steerAngle = std::atan(TestVehicle::kWheelbase / (expected + halfTrack)) * Mathf::Rad2Deg;
    // Settle into the turn, then record one lap of the front axle.
    for (int i = 0; i < 150; ++i) {
        v.HoldSpeed(1.0f, 400, 1000);
        Steps(1);
    }
    EXPECT_LT(v.body->angularVelocity().y, -0.2f);  // turning left: anticlockwise seen from above
    Vector3 sum;
    std::vector<Vector3> lap;
    for (int i = 0; i < 1000 && (lap.size() < 50 || Vector3::Distance(lap.front(), v.frontAxle()) > 0.05f); ++i) {
        v.HoldSpeed(1.0f, 400, 1000);
        Steps(1);
        lap.push_back(v.frontAxle());
    }
    ASSERT_GT(lap.size(), 100u);
    for (Vector3 p : lap) sum += p;
    Vector3 center = sum / static_cast<float>(lap.size());
    float radius = 0;
    for (Vector3 p : lap) radius += Vector3::Distance({p.x, 0, p.z}, {center.x, 0, center.z});
    radius /= static_cast<float>(lap.size());
    EXPECT_NEAR(radius, expected, 0.05f * expected);
    EXPECT_NEAR(v.speed(), 1.0f, 0.1f);
}

TEST_F(WheelColliderTest, WheelsInTheAirSpinUpAndTouchNothing) {
    TestVehicle v({0, 5, 0});
    v.body->SetUseGravity(false);
    v.Drive(50, 0);
    StepSeconds(0.5);
    EXPECT_FALSE(v.wheels[0]->isGrounded());
    EXPECT_GT(v.wheels[0]->rpm(), 10);
    EXPECT_EQ(v.wheels[2]->rpm(), 0);
    Vector3 p;
    Quaternion q;
    v.wheels[0]->GetWorldPose(p, q);
    EXPECT_NEAR(v.wheels[0]->transform()->position().y - p.y, 0.15f, 1e-4f);  // hanging fully extended
    EXPECT_LT(v.body->velocity().magnitude(), 1e-4f);
}

// A load on the front tips the body forwards on its springs; the tyres push
// along the ground's normal, so the lean alone does not roll it away.
TEST_F(WheelColliderTest, ABodyLeaningOnItsSpringsDoesNotRollAway) {
    Floor();
    TestVehicle v({0, 0, 0});
    GameObject* load = GameObject::Create("Load");
    load->transform()->SetPosition({0, 1.4f, 0.9f});
    load->AddComponent<BoxCollider>()->SetSize({1, 0.3f, 0.6f});
    load->AddComponent<Rigidbody>()->SetMass(600);
    StepSeconds(2);
    ASSERT_LT(v.root->transform()->forward().y, -0.005f) << "the body does not lean";
    const float start = v.root->transform()->position().z;
    StepSeconds(3);
    EXPECT_LT(std::fabs(v.speed()), 0.01f);
    EXPECT_LT(std::fabs(v.root->transform()->position().z - start), 0.02f);
}
}  // namespace
