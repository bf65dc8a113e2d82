/*
 * Runs the floor machinery's components through simulated physics time and checks the state they
 * end in: scales, sliding door, plates with their barrier, rollers, scanner gate, conveyor and
 * parked truck. The tests share one fixture that lays a floor and offers two helpers, one that
 * instantiates a prefab and one that makes a tagged box moved by hand. A test places its objects,
 * lets Seconds or Frames pass so that contacts, sensors and timers can act, and only then reads
 * component fields, joint angles or positions. The waits are part of what is tested: several sit
 * just before and just after a one-second count, so changing a delay in a component means changing
 * them too.
 */
#include <algorithm>
#include <cmath>

#include "level/paletaDolna.h"
#include "level/palletBase.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "props/BigDoor.h"
#include "props/ConveyorBelt.h"
#include "props/ConveyorHelper.h"
#include "props/Mechanism.h"
#include "props/PressurePlate.h"
#include "props/Scales.h"
#include "props/SecurityCheckBase.h"
#include "props/TransmissionRoller.h"
#include "props/TruckBasic.h"
#include "props/WeightScales.h"
#include "support/EngineTest.h"

// The machinery's prefabs on the real physics, with a floor around them.
class MachineryTest : public EngineTest {
protected:
    // The slab is 1 thick with its centre at -0.5, so its top lies at y = 0 and heights in the
    // tests read as heights above the floor. For example, a crate 0.5 high placed at y = 0.3
    // starts 5 cm clear of it and drops.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        floor->SetTag("WallColliders");
        auto* box = floor->AddComponent<BoxCollider>();
        box->SetSize({60, 1, 60});
        box->SetCenter({0, -0.5f, 0});
    }

    // Returns the root of the prefab, turned by yaw degrees about the vertical axis. The working
    // components mostly sit on named children, which is why callers go on to Find "Platform",
    // "Leaf", "Arm" and the like below it.
    GameObject* Place(const char* prefab, Vector3 at, float yaw = 0) {
        Result<GameObject*> go = InstantiatePrefab(prefab);
        EXPECT_TRUE(go.ok()) << go.error();
        (*go)->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        return *go;
    }

    // A box of the given tag that game code moves (it pushes what it meets).
    GameObject* Mover(const char* tag, Vector3 at, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(std::string(tag) + " mover");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        // Kinematic, so gravity and contacts do not move it and it stays exactly where a test sets
        // its position, even in mid-air inside a sensor.
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
};

TEST_F(MachineryTest, APalletOnTheScaleShowsItsWeightAndLiftingItShowsZero) {
    GameObject* scale = Place("Scale", {-6, 0, 0});
    GameObject* pallet = Place("Pallet", {-6, 0.02f, 0});
    // The figure is set on the pallet component and not on its rigidbody, and it is what the
    // display must show. The platform's calculatedMass is a separate reading, which is only
    // required to be above zero.
    pallet->GetComponent<palletBase>()->_weight = 275;
    Scales* display = scale->transform()->Find("Display")->GetComponent<Scales>();
    Seconds(1);
    EXPECT_EQ(display->shownWeight(), 275);
    auto* platform = scale->transform()->Find("Platform")->GetComponent<WeightScales>();
    EXPECT_EQ(platform->registeredRigidbodies, 1);
    EXPECT_GT(platform->calculatedMass, 0);
    // Without this the pallet would start to fall back towards the platform as soon as it was
    // lifted.
    pallet->GetComponent<Rigidbody>()->SetIsKinematic(true);
    pallet->transform()->SetPosition({-6, 1.0f, 0});
    Seconds(0.2);
    EXPECT_EQ(display->shownWeight(), 0);
    EXPECT_EQ(platform->registeredRigidbodies, 0);
}

TEST_F(MachineryTest, ABodyWithoutAPalletSensorWeighsButShowsNothing) {
    GameObject* scale = Place("Scale", {6, 0, 0});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({6, 0.3f, 0});
    crate->AddComponent<Rigidbody>()->SetMass(50);
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Seconds(1);
    auto* platform = scale->transform()->Find("Platform")->GetComponent<WeightScales>();
    EXPECT_EQ(platform->registeredRigidbodies, 1);
    // The platform has registered the crate, yet the display stays at zero because it depends on a
    // pallet and not on the mass alone.
    EXPECT_EQ(scale->transform()->Find("Display")->GetComponent<Scales>()->shownWeight(), 0);
}

TEST_F(MachineryTest, TheDoorOpensOnTheForkliftsEntryAndClosesOnTheNext) {
    GameObject* door = Place("BigDoor", {0, 0, 0});
    BigDoor* leaf = door->transform()->Find("Leaf")->GetComponent<BigDoor>();
    GameObject* forklift = Mover("Widlak", {6, 1, 3.5f});
    // Lets the forklift be seen outside the sensor first, so that the jump from x = 6 to x = 3.6
    // counts as an entry.
    Frames(2);
    forklift->transform()->SetPosition({3.6f, 1, 3.5f});  // into the inside sensor
    Seconds(0.5);
    EXPECT_EQ(leaf->_state, BigDoor::State::Opening);
    forklift->transform()->SetPosition({6, 1, 3.5f});
    Seconds(0.1);
    forklift->transform()->SetPosition({3.6f, 1, 3.5f});  // entering again while it moves changes nothing
    Seconds(0.1);
    EXPECT_EQ(leaf->_state, BigDoor::State::Opening);
    // The forklift stays inside the sensor all this time and the door still finishes opening and
    // remains open: it answers to an entry, not to presence. That is why the forklift has to leave
    // and enter again before the door will close.
    Seconds(5);
    EXPECT_EQ(leaf->_state, BigDoor::State::Open);
    EXPECT_GT(leaf->transform()->localPosition().z, 6.7f);
    EXPECT_FALSE(leaf->_wing1->enabled());  // the leaf slid past both wing lamps
    forklift->transform()->SetPosition({-6, 1, 3.5f});
    Seconds(0.1);
    forklift->transform()->SetPosition({-3.6f, 1, 3.5f});  // the sensor on the other side
    Seconds(0.5);
    EXPECT_EQ(leaf->_state, BigDoor::State::Closing);
    Seconds(5);
    EXPECT_EQ(leaf->_state, BigDoor::State::Closed);
    EXPECT_LT(leaf->transform()->localPosition().z, 3.6f);
    EXPECT_TRUE(leaf->_wing1->enabled());
}

// Something left in the doorway sends the closing leaf back open instead of
// being shoved or pinned; once it is gone the door closes.
TEST_F(MachineryTest, TheClosingDoorReopensForWhatStandsInTheDoorway) {
    GameObject* door = Place("BigDoor", {0, 0, 0});
    BigDoor* leaf = door->transform()->Find("Leaf")->GetComponent<BigDoor>();
    // Works the door without a forklift, so the crate added later is the only thing that can
    // affect the closing leaf.
    leaf->ToggleDoorNow = true;
    Seconds(6);
    ASSERT_EQ(leaf->_state, BigDoor::State::Open);
    GameObject* crate = GameObject::Create("Crate");
    // The crate stands on the floor and covers z from 2.6 to 3.4, across the path of the leaf,
    // which closes towards smaller z.
    crate->transform()->SetPosition({-0.6f, 0.4f, 3.0f});
    crate->AddComponent<Rigidbody>()->SetMass(300);
    crate->AddComponent<BoxCollider>()->SetSize({1.4f, 0.8f, 0.8f});
    Seconds(1);
    const Vector3 placed = crate->transform()->position();
    leaf->ToggleDoorNow = true;
    Seconds(8);
    // Both Open and Opening are accepted, since the leaf may still be on its way back after these
    // eight seconds.
    EXPECT_NE(leaf->_state, BigDoor::State::Closed);
    EXPECT_NE(leaf->_state, BigDoor::State::Closing);
    EXPECT_LT(Vector3::Distance(crate->transform()->position(), placed), 0.05f);
    // The leaf's leading edge is 1.65 before its middle and the crate's near face is at 3.4, so
    // the middle must stay beyond 5.05. The door stands unturned at the origin, which lets a local
    // z be compared with a world z.
    EXPECT_GT(leaf->transform()->localPosition().z - 1.65f, 3.0f + 0.4f) << "the leaf's edge reached the crate";
    crate->SetActive(false);
    // Gives a leaf that may still be opening the time to come to rest before it is told to close.
    Seconds(6);
    leaf->ToggleDoorNow = true;
    Seconds(6);
    EXPECT_EQ(leaf->_state, BigDoor::State::Closed);
}

TEST_F(MachineryTest, APlateHeldDownRaisesItsBarrierAndReleasedLowersIt) {
    GameObject* barrier = Place("Barrier", {3, 0, -4});
    // Raised off the floor so that the plate has room to sink (in a level it sits in a pit).
    GameObject* plate = Place("PressurePlate", {0, 0.2f, 0});
    auto* pressure = plate->transform()->Find("Plate")->GetComponent<PressurePlate>();
    pressure->_Mechanism = barrier->transform()->Find("Arm")->GetComponent<Mechanism>();
    auto* hinge = barrier->transform()->Find("Arm")->GetComponent<HingeJoint>();
    GameObject* weight = GameObject::Create("Weight");
    weight->transform()->SetPosition({0, 0.6f, 0});
    weight->AddComponent<Rigidbody>()->SetMass(400);
    weight->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
    // The plate sinks under the load; a second after it is down the barrier goes.
    Transform* sinking = plate->transform()->Find("Plate");
    // Steps one frame at a time, for at most a second, so that the waits below are measured from
    // the moment the plate is down and not from when the weight was dropped. The limit keeps a
    // plate that never sinks from hanging the test; the assertion after the loop then reports it.
    for (int i = 0; i < 60 && sinking->localPosition().y >= -0.05f; ++i) Seconds(1.0 / 60);
    ASSERT_LT(sinking->localPosition().y, -0.05f);
    // 0.9 s falls just short of the one-second count and the further 0.2 s brings it to 1.1 s,
    // just past it, so the two checks bracket the delay.
    Seconds(0.9);
    EXPECT_FALSE(pressure->_isActivated);
    Seconds(0.2);
    EXPECT_TRUE(pressure->_isActivated);
    EXPECT_TRUE(plate->transform()->Find("Light")->gameObject()->activeSelf());
    Seconds(3);
    EXPECT_GT(hinge->angle(), 60);
    weight->GetComponent<Rigidbody>()->SetIsKinematic(true);
    weight->transform()->SetPosition({0, 3, 0});
    // Both had fallen asleep; a load driven off would have woken the plate.
    plate->transform()->Find("Plate")->GetComponent<Rigidbody>()->WakeUp();
    // Longer than the one-second count, because the plate must first rise before its release
    // starts counting.
    Seconds(1.3);
    EXPECT_FALSE(pressure->_isActivated);
    Seconds(3);
    EXPECT_LT(hinge->angle(), 10);
}

// A boom coming down onto something standing under it rises again instead
// of pressing on it; once the place is clear it comes down to rest.
TEST_F(MachineryTest, ABarrierThatComesDownOnSomethingRisesAgain) {
    GameObject* barrier = Place("Barrier", {0, 0, 0});
    auto* arm = barrier->transform()->Find("Arm")->GetComponent<Mechanism>();
    auto* hinge = barrier->transform()->Find("Arm")->GetComponent<HingeJoint>();
    arm->Activate();
    Seconds(3);
    ASSERT_GT(hinge->angle(), 60);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 0.65f, 0.7f});
    crate->AddComponent<Rigidbody>()->SetMass(500);
    crate->AddComponent<BoxCollider>()->SetSize({0.8f, 1.3f, 0.4f});
    Seconds(0.5);
    arm->Deactivate();
    float lowest = 90, highestAfter = 0;
    for (int f = 0; f < 3 * 60; ++f) {
        Frames(1);
        lowest = std::min(lowest, hinge->angle());
        // Angles are collected only once the boom has been below 40, so the raised position it
        // starts from cannot pass for a rise. A run of 80, 30, 70 gives a lowest of 30 and a
        // highestAfter of 70; a boom that stayed at 80 would leave highestAfter at 0.
        if (lowest < 40) highestAfter = std::max(highestAfter, hinge->angle());
    }
    EXPECT_GT(lowest, 10) << "the boom stopped on the crate";
    EXPECT_LT(lowest, 40) << "it came down to it";
    EXPECT_GT(highestAfter, 60) << "and rose again";
    crate->SetActive(false);
    Seconds(5);
    EXPECT_LT(hinge->angle(), 5) << "with the place clear it rests down";
}

// A barrier with a plate on each side stays up while either plate is held:
// a forklift that drives over one plate onto the other is not shut in when
// the first lets go.
TEST_F(MachineryTest, ABarrierStaysUpWhileEitherOfItsPlatesIsHeld) {
    GameObject* barrier = Place("Barrier", {0, 0, 0});
    auto* arm = barrier->transform()->Find("Arm")->GetComponent<Mechanism>();
    auto* hinge = barrier->transform()->Find("Arm")->GetComponent<HingeJoint>();
    PressurePlate* plates[2];
    // Bare plates with no body or spring, so the test sets their height directly and nothing else
    // moves them. Both are given the same arm. The loop variable is a reference so that the new
    // plates land in the array.
    for (PressurePlate*& p : plates) {
        p = GameObject::Create("Plate")->AddComponent<PressurePlate>();
        p->_Mechanism = arm;
    }
    auto press = [&](int i, bool down) { plates[i]->transform()->SetLocalPosition({0, down ? -0.08f : 0, 0}); };
    struct Step {
        const char* what;
        int plate;
        bool down;
        bool up;  // the boom afterwards
    };
    // Over the near plate onto the far one and off it; then onto the far
    // one first (both held at once) and off the near one last.
    const Step steps[] = {{"near plate pressed", 0, true, true},   {"far plate pressed", 1, true, true},
                          {"near plate let go", 0, false, true},   {"far plate let go", 1, false, false},
                          {"far plate pressed", 1, true, true},    {"near plate pressed", 0, true, true},
                          {"far plate let go", 1, false, true},    {"near plate let go", 0, false, false}};
    // The rows run on one barrier without a reset, so each starts from what the last one left and
    // their order matters. After the second row both plates are held; letting go of plate 0 leaves
    // plate 1 holding the boom up, and only the fourth row frees it. The last four rows do the
    // same with the plates let go in the opposite order.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        press(s.plate, s.down);
        // Covers the plate's one-second count and then the boom's whole travel.
        Seconds(4);
        EXPECT_EQ(plates[s.plate]->_isActivated, s.down);
        if (s.up) {
            EXPECT_GT(hinge->angle(), 60);
        } else {
            EXPECT_LT(hinge->angle(), 10);
        }
    }
}

TEST_F(MachineryTest, ThePlatesCountDownPausesWhileItIsUp) {
    GameObject* plate = GameObject::Create("Plate");
    auto* pressure = plate->AddComponent<PressurePlate>();
    GameObject* light = GameObject::Create("Light");
    light->SetActive(false);
    pressure->_TriggerObject = light;
    auto press = [&](bool down) { plate->transform()->SetLocalPosition({0, down ? -0.08f : 0, 0}); };
    press(true);
    // Pressed for 0.6 s, up for 0.5 s, pressed for 0.42 s. The pressed time adds up to 1.02 s,
    // just enough to activate. Had the pause counted, the plate would have been active at 1.1 s,
    // before the second press; had it cleared the count, 0.42 s would not have been enough.
    Seconds(0.6);
    press(false);
    Seconds(0.5);
    EXPECT_FALSE(pressure->_isActivated);
    press(true);
    Seconds(0.42);
    EXPECT_TRUE(pressure->_isActivated);
    EXPECT_TRUE(light->activeSelf());
    press(false);
    // Release has its own one-second count: still active at 0.98 s, and let go by 1.03 s.
    Seconds(0.98);
    EXPECT_TRUE(pressure->_isActivated);
    Seconds(0.05);
    EXPECT_FALSE(pressure->_isActivated);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(MachineryTest, RollersPushAPalletAlongAndNoFasterThanTheirLimit) {
    GameObject* rollers = Place("Rollers", {0, 0.3f, 0});  // raised: in a level the bed sits in a pit
    rollers->transform()->SetLocalScale({1.2f, 1, 6});
    GameObject* pallet = Place("Pallet", {0, 0.32f, -2});
    Seconds(1);
    float z1 = pallet->transform()->position().z;
    EXPECT_GT(z1, -1.9f);
    Seconds(1);
    auto* body = pallet->GetComponent<Rigidbody>();
    // The limit of 1.2, a speed of about 1.1, leaves room for the last push to carry the pallet
    // slightly past the point where pushing stops.
    EXPECT_LT(body->velocity().sqrMagnitude(), 1.2f);  // pushing stops at a squared speed of 1
    EXPECT_GT(pallet->transform()->position().z, z1 + 0.5f);
    EXPECT_NEAR(pallet->transform()->position().x, 0, 0.05f);
}

TEST_F(MachineryTest, TheGateMonitorWatchesPalletsGoingThrough) {
    GameObject* gate = Place("SecurityGate", {0, 0, 0});
    auto* check = gate->transform()->Find("Scanner")->GetComponent<SecurityCheckBase>();
    GameObject* cargo = Mover("Paleta", {0, 1, -4}, {0.8f, 0.8f, 0.8f});
    GameObject* other = Mover("Widlak", {2, 1, -4}, {0.4f, 0.4f, 0.4f});
    Frames(2);
    // The forklift's box goes in first to show that its tag leaves the monitor idle. It then stays
    // there to the end, so the return to idle below must come from the cargo leaving and not from
    // the gate being empty.
    other->transform()->SetPosition({0.8f, 1, 0});
    Seconds(0.1);
    EXPECT_TRUE(check->_monitorIdle->activeSelf());
    cargo->transform()->SetPosition({0, 1, 0});
    Seconds(0.1);
    EXPECT_TRUE(check->_monitorProcessing->activeSelf());
    EXPECT_FALSE(check->_monitorIdle->activeSelf());
    EXPECT_TRUE(check->_isTouching);
    cargo->transform()->SetPosition({0, 1, 4});
    Seconds(0.1);
    EXPECT_TRUE(check->_monitorIdle->activeSelf());
    EXPECT_FALSE(check->_monitorProcessing->activeSelf());
    EXPECT_FALSE(check->_isTouching);
}

TEST_F(MachineryTest, EachPalletWorksThroughTheBeltPointsItIsAlreadyNear) {
    GameObject* belt = GameObject::Create("Belt");
    for (float z : {0.0f, 0.5f, 1.0f, 3.0f}) {
        GameObject* point = GameObject::Create("Point");
        point->transform()->SetParent(belt->transform());
        point->transform()->SetPosition({0, 0, z});
    }
    auto* conveyor = belt->AddComponent<ConveyorBelt>();
    GameObject* withHelper = GameObject::Create("Pallet");
    withHelper->transform()->SetPosition({0, 0, 0.2f});
    auto* helper = withHelper->AddComponent<ConveyorHelper>();
    GameObject* withoutHelper = GameObject::Create("Crate");
    withoutHelper->transform()->SetPosition({0, 0, 2.9f});
    Frames(1);
    // Points within about 0.77 of the pallet are passed at once.
    EXPECT_FLOAT_EQ(conveyor->NextPoint(*withHelper)->position().z, 1.0f);
    EXPECT_EQ(helper->_currentPoint, 2);
    withHelper->transform()->SetPosition({0, 0, 2.9f});
    EXPECT_FLOAT_EQ(conveyor->NextPoint(*withHelper)->position().z, 1.0f);  // in order: point 3 is not passed
    withHelper->transform()->SetPosition({0, 0, 1.1f});
    EXPECT_FLOAT_EQ(conveyor->NextPoint(*withHelper)->position().z, 3.0f);
    withHelper->transform()->SetPosition({0, 0, 2.9f});
    // The last point is now passed as well, which takes the index to 4, beyond the four points,
    // and the belt must still answer with the last one.
    EXPECT_FLOAT_EQ(conveyor->NextPoint(*withHelper)->position().z, 3.0f);  // and stays on the last
    EXPECT_GE(helper->_currentPoint, 4);
    // With no helper there is no progress to remember, so the crate is sent to the first point
    // although it stands 0.1 from the last.
    EXPECT_FLOAT_EQ(conveyor->NextPoint(*withoutHelper)->position().z, 0.0f);
}

TEST_F(MachineryTest, ABeltCarriesAPalletAlongItsPointsAndLetsAFastOneGo) {
    GameObject* belt = GameObject::Create("Belt");
    const float height = 0.45f;
    for (int i = 0; i < 6; ++i) {
        GameObject* point = GameObject::Create("Point " + std::to_string(i + 1));
        point->transform()->SetParent(belt->transform());
        point->transform()->SetPosition({0, height, static_cast<float>(i)});
        Place("ConveyorSegment", {0, 0, static_cast<float>(i)});
        auto* trigger = belt->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetCenter({0, height + 0.35f, static_cast<float>(i)});
        trigger->SetSize({0.9f, 0.7f, 0.9f});
    }
    auto* conveyor = belt->AddComponent<ConveyorBelt>();
    conveyor->_Acceleration = 2;
    conveyor->_MaxSpeed = 0.5f;
    conveyor->_rotateObjects = true;
    GameObject* pallet = Place("Pallet", {0, height + 0.01f, 0});
    Seconds(1);
    EXPECT_FALSE(conveyor->collisions().empty());
    Seconds(8);
    Vector3 end = pallet->transform()->position();
    EXPECT_NEAR(end.z, 5, 0.5f);
    EXPECT_NEAR(end.x, 0, 0.1f);
    EXPECT_GE(pallet->GetComponent<ConveyorHelper>()->_currentPoint, 6);
    // A pallet already faster than the belt's limit is left alone.
    auto* body = pallet->GetComponent<Rigidbody>();
    // Twice the belt's limit and against its direction, so a belt that still acted on the pallet
    // would slow it. The margin down to 0.8 allows for friction during the single frame.
    body->SetVelocity({0, 0, -1.0f});
    Frames(1);
    EXPECT_LT(body->velocity().z, -0.8f);
}

TEST_F(MachineryTest, AParkedTrucksWheelModelsFollowItsWheels) {
    // Turned by 90 degrees so that the truck's own axes differ from the world's, and a wheel pose
    // applied in the wrong space would show up as a distance.
    GameObject* truck = Place("Truck", {0, 0, 0}, 90);
    Seconds(1);
    auto* parked = truck->GetComponent<TruckBasic>();
    // Asserted, since the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(parked->axleInfos.size(), 3u);
    for (const AxleInfo& axle : parked->axleInfos) {
        for (auto [wheel, model] : {std::pair{axle.leftWheelCollider, axle.leftWheelMesh},
                                    std::pair{axle.rightWheelCollider, axle.rightWheelMesh}}) {
            Vector3 position;
            Quaternion rotation;
            wheel->GetWorldPose(position, rotation);
            EXPECT_LT(Vector3::Distance(model->transform()->position(), position), 1e-3f);
            EXPECT_TRUE(wheel->isGrounded());
        }
    }
    EXPECT_LT(truck->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);  // braked, it stays put
}
