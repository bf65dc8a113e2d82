#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"

namespace {
class JointTest : public PhysicsFixture {
protected:
    // A 1 x 1 x 0.1 m plate hinged to the world along its left edge about +Y.
    HingeJoint* Door(float mass = 5) {
        Rigidbody* rb = DynamicBox("Door", {0.5f, 1, 0}, {1, 1, 0.1f}, mass);
        HingeJoint* hinge = rb->gameObject()->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
        return hinge;
    }
    // Turn of the door about +Y read from its transform (degrees).
    static float Yaw(const HingeJoint& hinge) {
        Vector3 right = hinge.transform()->right();
        return Vector3::SignedAngle(Vector3::right(), right, Vector3::up());
    }
    // A carriage of `mass` kg that may only slide along world Y, driven by a
    // spring along the joint's Z (axis forward and secondary axis right make Z up).
    ConfigurableJoint* Slider(float mass, float spring, float damper) {
        Rigidbody* rb = DynamicBox("Carriage", {0, 1, 0}, {1, 0.2f, 1}, mass);
        auto* j = rb->gameObject()->AddComponent<ConfigurableJoint>();
        j->axis = {0, 0, 1};
        j->secondaryAxis = {1, 0, 0};
        j->xMotion = j->yMotion = ConfigurableJointMotion::Locked;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
        j->zDrive.positionSpring = spring;
        j->zDrive.positionDamper = damper;
        return j;
    }
};

TEST_F(JointTest, HingeMotorReachesItsTargetVelocity) {
    HingeJoint* hinge = Door();
    hinge->useMotor = true;
    hinge->motor.targetVelocity = 90;
    hinge->motor.force = 20;
    StepSeconds(1);
    EXPECT_NEAR(hinge->velocity(), 90, 2);
    // Positive angles turn the door by AngleAxis(angle, axis).
    EXPECT_GT(hinge->angle(), 30);
    EXPECT_NEAR(Yaw(*hinge), hinge->angle(), 0.5f);
    // The hinge holds the door's edge in place.
    Vector3 edge = hinge->transform()->TransformPoint(hinge->anchor);
    EXPECT_NEAR(Vector3::Distance(edge, {0, 1, 0}), 0, 0.01f);

    hinge->motor.targetVelocity = -1000;
    hinge->motor.force = 1000;
    hinge->GetComponent<Rigidbody>()->SetMaxAngularVelocity(100);
    StepSeconds(0.5);
    EXPECT_NEAR(hinge->velocity(), -1000, 20);
}

TEST_F(JointTest, ADisabledJointLetsGoAndHoldsAgainWhenEnabled) {
    HingeJoint* hinge = Door();
    Steps(5);
    hinge->SetEnabled(false);
    Steps(25);
    EXPECT_LT(hinge->transform()->position().y, 0.5f);  // falling freely
    hinge->SetEnabled(true);
    Vector3 edge = hinge->transform()->TransformPoint(hinge->anchor);
    StepSeconds(1);
    // Built again where it is: the hinge holds the door's edge there.
    EXPECT_LT(Vector3::Distance(hinge->transform()->TransformPoint(hinge->anchor), edge), 0.05f);
}

TEST_F(JointTest, WeakMotorAcceleratesAtItsTorque) {
    HingeJoint* hinge = Door(3);
    hinge->useMotor = true;
    hinge->motor.targetVelocity = 10000;
    hinge->motor.force = 1;
    hinge->GetComponent<Rigidbody>()->SetAngularDrag(0);
    StepSeconds(1);
    // About the edge the plate's inertia is m (w^2 + t^2) / 3 = 1.0 kg m^2: 1 rad/s^2.
    EXPECT_NEAR(hinge->velocity(), 1 * Mathf::Rad2Deg, 3);
}

TEST_F(JointTest, HingeSpringHoldsItsTargetAngle) {
    HingeJoint* hinge = Door();
    hinge->useSpring = true;
    hinge->spring = {50, 10, 30};
    StepSeconds(3);
    EXPECT_NEAR(hinge->angle(), 30, 1);
    EXPECT_NEAR(Yaw(*hinge), 30, 1);
    hinge->spring.targetPosition = -40;
    StepSeconds(3);
    EXPECT_NEAR(hinge->angle(), -40, 1);
}

// A spring far stiffer than an explicit integrator could bear at 50 Hz.
TEST_F(JointTest, VeryStiffSpringStaysStable) {
    HingeJoint* hinge = Door(0.2f);
    hinge->useSpring = true;
    hinge->spring = {1e6f, 0, 40};
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        ASSERT_LT(std::fabs(hinge->angle()), 60) << "step " << i;
    }
    EXPECT_NEAR(hinge->angle(), 40, 0.5f);
}

TEST_F(JointTest, HingeLimitsStopTheMotor) {
    HingeJoint* hinge = Door();
    hinge->useMotor = true;
    hinge->motor = {200, 50, false};
    hinge->useLimits = true;
    hinge->limits.min = -10;
    hinge->limits.max = 45;
    StepSeconds(2);
    EXPECT_NEAR(hinge->angle(), 45, 2);
    hinge->motor.targetVelocity = -200;
    StepSeconds(2);
    EXPECT_NEAR(hinge->angle(), -10, 2);
}

TEST_F(JointTest, ConfigurableDriveReachesItsTargetPosition) {
    ConfigurableJoint* j = Slider(150, 1e6f, 1e4f);
    Steps(5);
    float start = j->transform()->position().y;
    // The connected side sits at the target relative to this body, so a
    // target of -0.5 along the joint's Z (up) lifts this body by 0.5.
    j->targetPosition = {0, 0, -0.5f};
    StepSeconds(2);
    EXPECT_NEAR(j->transform()->position().y - start, 0.5f, 0.005f);
    EXPECT_NEAR(j->currentPosition().z, -0.5f, 0.005f);
    EXPECT_NEAR(j->transform()->position().x, 0, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(j->transform()->rotation(), Quaternion::identity()), 0, 0.1f);
}

TEST_F(JointTest, ADriveCappedByItsMaximumForceCannotLiftTheLoad) {
    ConfigurableJoint* j = Slider(150, 1e6f, 1e4f);
    j->zDrive.maximumForce = 100;  // less than the 1471 N weight
    j->targetPosition = {0, 0, -0.5f};
    StepSeconds(1);
    EXPECT_LT(j->transform()->position().y, 0);
}

// A soft drive sags under its load by weight / stiffness, as a spring does.
TEST_F(JointTest, SoftDriveSagsUnderItsLoad) {
    ConfigurableJoint* j = Slider(10, 1000, 200);
    Steps(1);
    float start = j->transform()->position().y;
    StepSeconds(4);
    EXPECT_NEAR(start - j->transform()->position().y, 10 * 9.81f / 1000, 0.004f);
}

// Stiff drives, solved implicitly, sag as their spring says whatever their
// damper, also under a load that only rests on the driven body (a pallet on
// the forks), which the drive does not see in its own row.
TEST_F(JointTest, StiffDrivesSagByWeightOverSpringWithAnyDamper) {
    struct Case {
        float mass, spring, damper, load;
    };
    const Case cases[] = {
        {150, 6e5f, 1e3f, 0},   {150, 6e5f, 6e4f, 0},   {150, 1e5f, 5e3f, 0},
        {150, 6e5f, 6e4f, 300}, {150, 2e5f, 6e4f, 750}, {200, 1.5e6f, 1.5e5f, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mass << " kg, spring " << c.spring << ", damper " << c.damper << ", load "
                                        << c.load << " kg");
        ConfigurableJoint* j = Slider(c.mass, c.spring, c.damper);
        j->zDrive.maximumForce = 1e7f;
        Rigidbody* load = c.load > 0 ? DynamicBox("Load", {0, 1.35f, 0}, {0.8f, 0.5f, 0.8f}, c.load) : nullptr;
        StepSeconds(6);
        const float expected = (c.mass + c.load) * 9.81f / c.spring;
        EXPECT_NEAR(1 - j->transform()->position().y, expected, 0.05f * expected + 1e-4f);
        Destroy(j->gameObject());
        if (load) Destroy(load->gameObject());
        Steps(1);
    }
}

TEST_F(JointTest, TargetRotationTiltsTheBodyTheOtherWay) {
    ConfigurableJoint* j = Slider(150, 1e6f, 1e4f);
    j->angularYMotion = ConfigurableJointMotion::Free;
    j->angularYZDrive.positionSpring = 1e6f;
    j->angularYZDrive.positionDamper = 1e4f;
    // A turn of 10 degrees about the joint's Y (world right) for the connected side.
    j->targetRotation = Quaternion::AngleAxis(10, Vector3::up());
    StepSeconds(2);
    EXPECT_NEAR(j->currentAngles().y, 10, 0.2f);
    Quaternion expected = Quaternion::AngleAxis(-10, Vector3::right());
    EXPECT_NEAR(Quaternion::Angle(j->transform()->rotation(), expected), 0, 0.3f);
}

// Once the connected body is gone the joint holds on to the world where it is.
TEST_F(JointTest, JointToAConnectedBodyPullsBothAndFallsBackToTheWorld) {
    Rigidbody* base = DynamicBox("Base", {0, 0, 0}, {2, 0.2f, 2}, 1000);
    base->SetUseGravity(false);
    ConfigurableJoint* j = Slider(10, 1e5f, 1e3f);
    j->GetComponent<Rigidbody>()->SetUseGravity(false);
    j->connectedBody = base;
    Steps(2);
    j->targetPosition = {0, 0, -0.3f};
    StepSeconds(1);
    EXPECT_NEAR(j->transform()->position().y - base->transform()->position().y, 1.3f, 0.01f);
    EXPECT_LT(base->transform()->position().y, 0);  // pushed down a little in return
    Destroy(base->gameObject());
    Steps(2);
    j->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(j->transform()->position().x, 0, 0.01f);
}
}  // namespace
