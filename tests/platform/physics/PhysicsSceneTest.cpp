/*
 * Loads a scene from the test data and checks that its physics components carry the expected
 * values and behave when stepped. The fixture sets the asset roots and loads the scene before each
 * test, so bodies, joints and wheels are looked up by object path instead of being built in code.
 * One test reads them through their C++ members, the other mainly through text commands given to
 * Run.
 */
#include "PhysicsFixture.h"
#include "platform/core/Assets.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestPaths.h"

namespace {
class PhysicsSceneTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        std::vector<std::string> roots = Assets::Roots();
        // The test folder goes in front and the roots already set stay behind it. This has to
        // happen before the scene is asked for by its bare name.
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/physics");
        Assets::SetRoots(roots);
        ASSERT_TRUE(engine->LoadSceneNow("physics_yard", LoadSceneMode::Single).ok());
    }
};

TEST_F(PhysicsSceneTest, ComponentsTakeTheirFieldsFromTheSceneFile) {
    StepSeconds(3);
    Rigidbody* crate = GameObject::Find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass(), 40);
    EXPECT_EQ(crate->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_NEAR(crate->transform()->position().y, 0, 0.01f);  // its box sits above its origin
    SphereCollider* sensor = GameObject::Find("Crate/Sensor")->GetComponent<SphereCollider>();
    EXPECT_TRUE(sensor->isTrigger());
    EXPECT_EQ(sensor->attachedRigidbody(), crate);
    EXPECT_FLOAT_EQ(GameObject::Find("Floor")->GetComponent<BoxCollider>()->material.staticFriction, 0.9f);

    HingeJoint* lever = GameObject::Find("Lever")->GetComponent<HingeJoint>();
    EXPECT_NEAR(lever->angle(), 25, 1);

    WheelCollider* wheel = GameObject::Find("Cart/WheelFL")->GetComponent<WheelCollider>();
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 1.5f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.asymptoteValue, 0.75f);  // the rest of the curve keeps its defaults
    EXPECT_NEAR(wheel->sprungMass(), 25, 0.5f);
}

TEST_F(PhysicsSceneTest, TheAutomationInterfaceReadsAndDrivesBodies) {
    StepSeconds(1);
    Run("set \"Crate\" Rigidbody velocity [0, 0, 3]");
    Run("set \"Cart/WheelFL\" WheelCollider motorTorque 20");
    Run("set \"Cart/WheelFR\" WheelCollider motorTorque 20");
    StepSeconds(0.5);
    // Index 2 is z, the axis of the velocity set above. Without friction 0.5 s at 3 m/s would add
    // 1.5 m, so the bound leaves room for sliding losses.
    EXPECT_GT(Run("get \"Crate\" Transform position")[2].get<float>(), 0.3f);
    EXPECT_GT(Run("get \"Cart/WheelFL\" WheelCollider rpm").get<float>(), 0);
    EXPECT_NEAR(Run("get \"Lever\" HingeJoint angle").get<float>(), 25, 1);
    Run("set \"Crate\" Rigidbody isKinematic true");
    EXPECT_TRUE(Run("get \"Crate\" Rigidbody isKinematic").get<bool>());
}
}  // namespace
