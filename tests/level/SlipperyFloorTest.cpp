#include <gtest/gtest.h>

#include "level/IceGrip.h"
#include "level/SlipperyFloor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/EngineTest.h"

using SlipperyFloorTest = EngineTest;

// The forklift's tyres lose grip on ice and get all of it back when it has
// left the last icy patch, also when it crosses from one patch to the next.
TEST_F(SlipperyFloorTest, TyresGripLessOnIceAndRecoverAfterTheLastPatch) {
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>();
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(body->transform());
    WheelCollider* w = wheel->AddComponent<WheelCollider>();
    w->sidewaysFriction.stiffness = 2;
    GameObject* detector = GameObject::Create("FinishCollider");
    detector->SetTag("FinishCollider");
    detector->transform()->SetParent(body->transform());
    BoxCollider* finish = detector->AddComponent<BoxCollider>();
    GameObject* other = GameObject::Create("Pallet");
    BoxCollider* pallet = other->AddComponent<BoxCollider>();
    SlipperyFloor* first = GameObject::Create("Ice (1)")->AddComponent<SlipperyFloor>();
    SlipperyFloor* second = GameObject::Create("Ice (2)")->AddComponent<SlipperyFloor>();
    first->_gripFactor = second->_gripFactor = 0.25f;
    Frames(1);

    first->OnTriggerEnter(*pallet);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 2) << "only the forklift's detector counts";
    first->OnTriggerEnter(*finish);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 0.5f);
    EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 0.25f);
    second->OnTriggerEnter(*finish);
    first->OnTriggerExit(*finish);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 0.5f) << "still on the second patch";
    second->OnTriggerExit(*finish);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 2);
    EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 1);
    second->OnTriggerExit(*finish);
    EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 2) << "a stray exit changes nothing";
}

// On level 19's sheet of ice the real forklift's tyres grip less; back on
// concrete they grip as before.
TEST_F(SlipperyFloorTest, TheLevelsIceTakesTheForkliftsGrip) {
    ASSERT_TRUE(engine->LoadSceneNow("19", LoadSceneMode::Single).ok());
    GameObject* root = GameObject::Find("Forklift");
    ASSERT_TRUE(root);
    std::vector<WheelCollider*> wheels = root->GetComponentsInChildren<WheelCollider>();
    ASSERT_FALSE(wheels.empty());
    Seconds(0.5);
    const float dry = wheels[0]->sidewaysFriction.stiffness;
    Vector3 start = root->transform()->position();
    // The ice covers columns 5-18 of rows 6-9: its middle is 7.5 m south of
    // the plan's top edge, on a plan of 18 rows.
    root->transform()->SetPosition({12, start.y, 18 - 7.5f});
    Seconds(0.5);
    EXPECT_NEAR(wheels[0]->sidewaysFriction.stiffness, dry * 0.35f, 1e-4);
    root->transform()->SetPosition(start);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(wheels[0]->sidewaysFriction.stiffness, dry);
}
