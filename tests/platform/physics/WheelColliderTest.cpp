#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"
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
// A vehicle standing on a sprung plate that rides up and down in a pit: the
// tyres push the plate down with the weight they carry, however light the
// plate is against the vehicle, until it rests at the bottom of its travel;
// driven off, the plate springs back up. A 20 kg plate once took the whole
// weight of a wheel in one step, came at its travel's end faster than it
// could reach it and was stopped dead, so it never moved.
TEST_F(WheelColliderTest, WheelsPressASprungPlateDownToTheEndOfItsTravel) {
    const float travel = 0.055f;
    StaticBox("Floor south", {0, -0.5f, -27}, {40, 1, 50});
    StaticBox("Floor north", {0, -0.5f, 27}, {40, 1, 50});
    StaticBox("Pit bottom", {0, -0.45f, 0}, {40, 0.3f, 4});
    struct Case {
        float mass;
        Rigidbody* plate = nullptr;
        TestVehicle* vehicle = nullptr;
    };
    Case cases[] = {{20}, {150}};
    // Side by side in one pit, each on its own plate.
    float x = -8;
    for (Case& c : cases) {
        // The plate's top is flush with the floor at the top of its travel.
        c.plate = DynamicBox("Plate", {x, -0.05f - travel / 2, 0}, {6, 0.1f, 3.98f}, c.mass);
        auto* j = c.plate->gameObject()->AddComponent<ConfigurableJoint>();
        j->xMotion = j->zMotion = ConfigurableJointMotion::Locked;
        j->yMotion = ConfigurableJointMotion::Limited;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
        j->linearLimit.limit = travel / 2;
        // Held up with twice its weight; a few kN more take it down.
        j->yDrive.positionSpring = 30000;
        j->yDrive.positionDamper = 800;
        j->targetPosition = {0, -(travel / 2 + 2 * c.mass * 9.81f / 30000), 0};
        x += 16;
    }
    auto top = [](const Case& c) { return c.plate->transform()->position().y + 0.05f; };
    StepSeconds(1);
    for (Case& c : cases) EXPECT_NEAR(top(c), 0, 0.003f) << c.mass << " kg: the plate rests flush";

    std::vector<std::unique_ptr<TestVehicle>> vehicles;
    for (Case& c : cases) {
        vehicles.push_back(std::make_unique<TestVehicle>(Vector3{c.plate->transform()->position().x, 0, 0}));
        c.vehicle = vehicles.back().get();
    }
    StepSeconds(2);
    float lowest[2] = {1, 1};
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        for (int k = 0; k < 2; ++k) lowest[k] = std::min(lowest[k], top(cases[k]));
    }
    for (int k = 0; k < 2; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::to_string(c.mass) + " kg plate");
        EXPECT_NEAR(top(c), -travel, 0.006f) << "pressed to the bottom";
        EXPECT_GT(lowest[k], -travel - 0.01f) << "through the end of its travel";
        WheelHit hit;
        ASSERT_TRUE(c.vehicle->wheels[0]->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, c.plate->GetComponent<BoxCollider>());
        c.vehicle->Drive(600, 0);
    }
    // Off the plates forwards, they come back up.
    for (int i = 0; i < 300 && cases[1].vehicle->root->transform()->position().z < 5; ++i) Steps(1);
    for (Case& c : cases) c.vehicle->Drive(0, 2000);
    StepSeconds(1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mass) + " kg plate");
        EXPECT_GT(c.vehicle->root->transform()->position().z, 4) << "the vehicle drove off the plate";
        EXPECT_NEAR(top(c), 0, 0.003f) << "the plate is back up";
    }
}
}  // namespace
