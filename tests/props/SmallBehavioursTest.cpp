/*
 * Runs small level and prop behaviours one at a time, each on a few objects built in code instead
 * of a loaded scene. Fields are filled in first, then frames or seconds are run so that the
 * behaviour can start and act. The trigger and collision tests call the callbacks directly with
 * tagged objects, so their results depend on the tag and the order of calls and not on real
 * contacts.
 */
#include <cmath>

#include "level/movingPallet.h"
#include "level/rotateLootPallet.h"
#include "camera/CameraDrag.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "props/AnimationTrigger.h"
#include "props/CameraTrigger.h"
#include "props/ChangeParentScript.h"
#include "props/DestroyOverTime.h"
#include "props/StopAnimatingOnCollision.h"
#include "support/EngineTest.h"

using SmallBehavioursTest = EngineTest;

TEST_F(SmallBehavioursTest, DestroyOverTimeHidesTheObjectWithoutDeletingIt) {
    GameObject* now = GameObject::Create("now");
    now->AddComponent<DestroyOverTime>()->_time = 0;
    GameObject* later = GameObject::Create("later");
    later->AddComponent<DestroyOverTime>()->_time = 0.5f;
    // Tested at the end to show that the object still exists once it is hidden; the raw pointer
    // could not tell.
    Ref<GameObject> kept = later;
    Frames(1);
    EXPECT_FALSE(now->activeSelf());
    EXPECT_TRUE(later->activeSelf());
    // One frame of 1/60 s and 0.45 s make about 0.47 s, just short of the 0.5 s limit; the next
    // 0.1 s passes it.
    Seconds(0.45);
    EXPECT_TRUE(later->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(kept);
}

TEST_F(SmallBehavioursTest, ChangeParentKeepsTheObjectWhereItStands) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The parent is both moved and turned so that a lost world position shows: keeping (1, 2, 3)
    // as local values would put the child at (13, 2, -1).
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({1, 2, 3});
    child->AddComponent<ChangeParentScript>()->_newParent = parent->transform();
    Frames(1);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(SmallBehavioursTest, LootPalletTurnsByItsSpeedEachFrameWhateverTheFrameTime) {
    GameObject* gift = GameObject::Create("gift");
    gift->AddComponent<rotateLootPallet>()->_speed = 2;
    Frames(10);
    // Ten frames at speed 2 turn it by -20 degrees, which reads back as 340 because the angles
    // wrap into 0 to 360.
    EXPECT_NEAR(gift->transform()->localEulerAngles().y, 340, 1e-3);
    engine->Frame(0.25);  // a long frame turns it no further than a short one
    EXPECT_NEAR(gift->transform()->localEulerAngles().y, 338, 1e-3);
}

TEST_F(SmallBehavioursTest, MovingPalletWorksThroughItsWaypointsAndStopsAfterTheLast) {
    GameObject* path = GameObject::Create("path");
    auto* mover = path->AddComponent<PalletMoverBase>();
    for (Vector3 p : {Vector3{0, 0, 2}, Vector3{2, 0, 2}}) {
        GameObject* w = GameObject::Create("waypoint");
        w->transform()->SetPosition(p);
        mover->_waypoints.push_back(w->transform());
    }
    GameObject* pallet = GameObject::Create("pallet");
    auto* moving = pallet->AddComponent<movingPallet>();
    moving->_pmb = mover;
    // At 1 m/s the pallet comes within 0.3 m of the first point after about 1.7 s, at z = 1.7.
    // From there the second point is about 2.02 m away, so it stops some 1.7 s later. The waits
    // below leave slack around both moments.
    moving->speed = 1;
    // One fixed step of 0.02 s moves it 0.02 m straight at the first point.
    Frames(1);
    Seconds(0.02 * 10);
    Vector3 p = pallet->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_GT(p.z, 0.15f);
    EXPECT_LT(p.z, 0.3f);
    Seconds(2);
    EXPECT_EQ(moving->_currentWaypoint, 1);  // within 0.3 of the first, on to the second
    Seconds(4);
    // One past the last index of the two waypoints, which marks the path as finished.
    EXPECT_EQ(moving->_currentWaypoint, 2);
    Vector3 end = pallet->transform()->position();
    Seconds(1);
    EXPECT_EQ(pallet->transform()->position(), end);
    // The last leg runs from about (0, 1.7) to (2, 2), so stopping 0.3 m short leaves x near 1.7.
    EXPECT_GT(end.x, 1.6f);  // it stopped on coming within 0.3 of the last point
    EXPECT_LT(end.x, 1.8f);
    // Coming within 0.5 of a waypoint it turned to face it: the last one lies
    // east, a little north of the line it came along.
    float yaw = pallet->transform()->eulerAngles().y;
    // The heading from (0, 1.7) to (2, 2) is atan2(2, 0.3), about 81 degrees.
    EXPECT_GT(yaw, 70);
    EXPECT_LT(yaw, 90);
}

namespace {
// The part is parented before the animator is added. Its name matters to the shutter test, which
// reads the height of "Leaf" after the clip has run.
GameObject* WithAnimator(const char* name, const char* controller, const char* child) {
    GameObject* go = GameObject::Create(name);
    GameObject* part = GameObject::Create(child);
    part->transform()->SetParent(go->transform());
    go->AddComponent<Animator>()->controller = controller;
    return go;
}

// The collider is there because the trigger callbacks take a Collider and reach the tagged object
// through it.
GameObject* Tagged(const char* tag) {
    GameObject* go = GameObject::Create(std::string(tag) + " thing");
    go->SetTag(tag);
    go->AddComponent<BoxCollider>();
    return go;
}
}  // namespace

TEST_F(SmallBehavioursTest, AnAnimationTriggerFiresOnlyOnTheFirstEntry) {
    GameObject* shutter = WithAnimator("Shutter", "shutter", "Leaf");
    auto* trigger = shutter->AddComponent<AnimationTrigger>();
    trigger->_animator = shutter->GetComponent<Animator>();
    trigger->_animationToPlay = "Open";
    GameObject* anything = Tagged("Untagged");
    Frames(1);
    trigger->OnTriggerEnter(*anything->GetComponent<BoxCollider>());
    Seconds(2);
    EXPECT_EQ(shutter->GetComponent<Animator>()->GetCurrentStateName(), "Opening");
    EXPECT_NEAR(shutter->transform()->Find("Leaf")->localPosition().y, 2.4f, 1e-3);
    EXPECT_FALSE(trigger->_active);
    // Puts the animator back by hand so that a second firing would show: the state would be
    // "Opening" again instead of "Closed".
    shutter->GetComponent<Animator>()->Play("Closed");
    trigger->OnTriggerEnter(*anything->GetComponent<BoxCollider>());
    Seconds(1);
    EXPECT_EQ(shutter->GetComponent<Animator>()->GetCurrentStateName(), "Closed");
}

TEST_F(SmallBehavioursTest, AMovingObstacleStopsOnTheFirstCollisionThatIsNoWall) {
    GameObject* cart = WithAnimator("Cart", "moving_obstacle", "Body");
    auto* stopper = cart->AddComponent<StopAnimatingOnCollision>();
    Frames(1);
    Collision wall;
    wall.gameObject = Tagged("WallColliders");
    // The wall comes first to show that it does not use up the one stop; if it cleared _active,
    // the forklift's collision would be ignored.
    stopper->OnCollisionEnter(wall);
    Frames(1);
    EXPECT_EQ(cart->GetComponent<Animator>()->GetCurrentStateName(), "Moving");
    Collision forklift;
    forklift.gameObject = Tagged("Widlak");
    stopper->OnCollisionEnter(forklift);
    Frames(1);
    EXPECT_EQ(cart->GetComponent<Animator>()->GetCurrentStateName(), "Stopped");
    EXPECT_FALSE(stopper->_active);
}

TEST_F(SmallBehavioursTest, ACameraTriggerDropsTheFollowPointUntilOneOfItsKindsLeaves) {
    GameObject* camera = GameObject::Create("Main Camera");
    auto* drag = camera->AddComponent<CameraDrag>();
    GameObject* zone = GameObject::Create("Low roof");
    auto* trigger = zone->AddComponent<CameraTrigger>();
    trigger->_cd = drag;
    GameObject* forks = Tagged("Forks");
    GameObject* pallet = Tagged("Paleta");
    GameObject* wall = Tagged("WallColliders");
    trigger->OnTriggerEnter(*wall->GetComponent<BoxCollider>());
    EXPECT_EQ(drag->modifierTargetPos, Vector3::zero());
    trigger->OnTriggerEnter(*forks->GetComponent<BoxCollider>());
    // The second entry sets the same offset again and does not add to it: the result is -2.2, not
    // -4.4.
    trigger->OnTriggerEnter(*pallet->GetComponent<BoxCollider>());
    EXPECT_EQ(drag->modifierTargetPos, (Vector3{0, -2.2f, 0}));
    // Entries are not counted, so the first exit of a matching object clears the offset.
    trigger->OnTriggerExit(*pallet->GetComponent<BoxCollider>());  // the forks are still inside
    EXPECT_EQ(drag->modifierTargetPos, Vector3::zero());
}
