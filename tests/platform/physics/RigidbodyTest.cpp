/*
 * Checks how bodies move, turn, rest and sleep, and how they stay in step with their transforms
 * and colliders. Tests build boxes with the fixture's helpers, change them through the body, the
 * transform or the object hierarchy, then step the engine and compare with values worked out from
 * the 0.02 s step. Most changes are followed by at least one step before the result is read, while
 * a few checks without a step pin down what must be current at once. Gravity is switched off where
 * it would blur the figure being tested.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

namespace {
class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FreeFallFollowsHalfGTSquared) {
    Rigidbody* rb = DynamicBox("Box", {0, 100, 0}, {1, 1, 1}, 2);
    // Without drag the speed after 50 steps is just gravity times one second.
    rb->SetDrag(0);
    Steps(50);
    // Semi-implicit Euler moves g dt^2 (n(n+1)/2) in n steps: 1.0006 of g t^2/2 after 1 s.
    float fallen = 100 - rb->transform()->position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f * 1.0f, 0.12f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(rb->position().y, rb->transform()->position().y, 1e-5f);
}

TEST_F(RigidbodyTest, GravityCanBeChangedAndSwitchedOffPerBody) {
    Physics::SetGravity({0, -2, 0});
    Rigidbody* falls = DynamicBox("A", {0, 10, 0}, {1, 1, 1}, 1);
    Rigidbody* floats = DynamicBox("B", {5, 10, 0}, {1, 1, 1}, 1);
    floats->SetUseGravity(false);
    Steps(50);
    EXPECT_NEAR(falls->velocity().y, -2, 1e-3f);
    EXPECT_NEAR(floats->transform()->position().y, 10, 1e-5f);
}

// Each mode applied for one step to a 4 kg body without gravity.
TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step. For 4 kg the four speeds are 0.05, 0.2, 2.5 and 10 m/s.
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step with a push of 10
    } cases[] = {
        {ForceMode::Force, 10.0f / 4 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 4},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 4);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        Steps(1);  // a force acts for one step only
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The next case puts its box in the same place, so this one must be gone first or the two
        // would overlap and push each other.
        Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, RelativeForceAndForceAtPositionTurnTheBody) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    // Local forward is world +X after a quarter turn about Y.
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);

    // Pushing +Z at a point right of the centre turns the box by -Y... by the
    // torque r x F = (1,0,0) x (0,0,1) = (0,-1,0).
    rb->SetVelocity({});
    // The arm is 1 m and a solid 1 kg unit cube has an inertia of 1/6 kg m^2, so the spin is near
    // -6 rad/s; the bound mainly checks the sign. The linear speed is the same as for a push
    // through the centre.
    rb->AddForceAtPosition({0, 0, 1}, rb->worldCenterOfMass() + Vector3{1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_LT(rb->angularVelocity().y, -0.5f);
    EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByOnePlusDragTimesStep) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    Steps(10);
    // Each step divides the speed by 1.1, giving 10 / 1.1^10 = 3.86 m/s. The tolerance is tight
    // enough to tell this from a continuous decay, which would give 3.68.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + 5 * 0.02f), 10), 0.02f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsAndKeepsVelocity) {
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 1);
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    rb->transform()->SetPosition({20, 3, 0});
    Steps(1);
    // The new place plus one step at 1 m/s: 20 + 0.02. The jump itself must not show up in the
    // velocity.
    EXPECT_NEAR(rb->transform()->position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 3, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, MovingAParentTeleportsTheBodiesBelowIt) {
    GameObject* root = GameObject::Create("Root");
    Rigidbody* rb = DynamicBox("Box", {0, 0, 0}, {1, 1, 1}, 1);
    rb->transform()->SetParent(root->transform());
    rb->SetUseGravity(false);
    Steps(2);
    // Only the parent is written to, yet both the child's transform and the body's own position
    // have to follow.
    root->transform()->SetPosition({0, 0, 7});
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().z, 7, 1e-4f);
    EXPECT_NEAR(rb->position().z, 7, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    Rigidbody* pusher = DynamicBox("Pusher", {0, 0.5f, 0}, {1, 1, 1}, 10);
    pusher->SetIsKinematic(true);
    // The facing sides are at x = 0.5 and 0.7, so the pusher first closes a gap of 0.2 m before it
    // touches the box.
    Rigidbody* box = DynamicBox("Box", {1.2f, 0.5f, 0}, {1, 1, 1}, 1);
    Steps(10);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f);  // no gravity on a kinematic body
    // Moving 0.02 m per step makes 1 m/s, which the body must derive from its transform. The
    // pusher ends at x = 1 with its face at 1.5, so the box centre has to be near 2.0 or beyond;
    // the bound below is 1.9.
    for (int i = 0; i < 50; ++i) {
        pusher->transform()->SetPosition({0.02f * static_cast<float>(i + 1), 0.5f, 0});
        Steps(1);
    }
    EXPECT_GT(box->transform()->position().x, 1.2f + 0.7f);
    EXPECT_NEAR(pusher->velocity().x, 1.0f, 0.05f);

    // Dynamic again: it falls when the floor is taken away, from rest.
    pusher->SetIsKinematic(false);
    Destroy(GameObject::Find("Floor"));
    Steps(1);
    // The 1 m/s from being moved as a kinematic body must not carry over once it is dynamic.
    EXPECT_NEAR(pusher->velocity().x, 0, 1e-3f);
    Steps(25);
    EXPECT_LT(pusher->transform()->position().y, 0);
}

TEST_F(RigidbodyTest, KinematicSwitchBackKeepsRestingContacts) {
    Floor();
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 5);
    Steps(20);
    // The box is already resting when it is switched. If the contact with the floor were lost on
    // the way back, it would sink during the last second.
    rb->SetIsKinematic(true);
    Steps(10);
    rb->SetIsKinematic(false);
    Steps(50);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyThere) {
    Rigidbody* rb = DynamicBox("Platform", {0, 0, 0}, {1, 1, 1}, 1);
    rb->SetIsKinematic(true);
    Steps(1);
    rb->MovePosition({0.1f, 0, 0});
    // MovePosition only sets a goal: the transform stays put until the next step, which covers 0.1
    // m in 0.02 s and so reports 5 m/s.
    EXPECT_NEAR(rb->transform()->position().x, 0, 1e-6f);
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody* rb = DynamicBox("Box", {0, 10, 0}, {1, 1, 1}, 1);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // X is the free axis: 3 m/s for 0.2 s is 0.6 m, above the 0.5 bound. Gravity stays on, so the
    // height check shows that the frozen Y axis withstands it, and the torque tests the frozen
    // rotation.
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().y, 10, 1e-5f);
    EXPECT_GT(rb->transform()->position().x, 0.5f);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-5f);
}

// Two cubes of equal size one above the other: the centre of mass is halfway,
// and moving the upper part by code moves the compound's child with it.
TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    Floor();
    GameObject* root = GameObject::Create("Body");
    root->transform()->SetPosition({0, 0.5f, 0});
    root->AddComponent<BoxCollider>();
    GameObject* top = GameObject::Create("Top");
    top->transform()->SetParent(root->transform());
    top->transform()->SetLocalPosition({0, 1, 0});
    top->AddComponent<BoxCollider>();
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(10);
    Steps(30);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(top->GetComponent<BoxCollider>()->attachedRigidbody(), rb);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    // The root rests at 0.5, the upper cube is centred 1 higher and reaches 0.5 further: 2.0.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
    // A hit on a compound names the body on the root, but the transform of the child whose
    // collider was struck.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, top->transform());

    // The child now sits beside the root at the same height, so its top is at 1.0. One step brings
    // the new place into the body's shape.
    top->transform()->SetLocalPosition({3, 0, 0});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, top->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
}

TEST_F(RigidbodyTest, SettingTheCentreOfMassKeepsThePoseAndMovesTheBalance) {
    Rigidbody* rb = DynamicBox("Box", {2, 3, 4}, {2, 1, 1}, 10);
    rb->SetUseGravity(false);
    Steps(1);
    // The centre of mass is given in local space: 0.8 along x from a body at x = 2 is 2.8 in the
    // world. The transform must not shift along with it.
    rb->SetCenterOfMass({0.8f, 0, 0});
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(rb->transform()->position(), {2, 3, 4}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(rb->worldCenterOfMass(), {2.8f, 3, 4}), 0, 1e-5f);
    // A push through the new centre of mass does not turn the box.
    rb->AddForceAtPosition({0, 10, 0}, rb->worldCenterOfMass(), ForceMode::Impulse);
    // Had the balance stayed at the box's middle, this push would have an arm of 0.8 m and spin
    // it. 10 N s on 10 kg gives the 1 m/s checked below.
    Steps(5);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-3f);
}

TEST_F(RigidbodyTest, DisablingAColliderTakesItOutUntilEnabledAgain) {
    GameObject* floor = Floor();
    Rigidbody* rb = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
    Steps(10);
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(10);
    // Ten steps of free fall cover about 0.22 m, taking the box from 0.5 to about 0.28, just under
    // the bound.
    EXPECT_LT(rb->transform()->position().y, 0.3f);
    // The box has sunk into the space of the floor, so it is lifted out and its fall speed cleared
    // before the floor becomes solid again.
    rb->transform()->SetPosition({0, 0.5f, 0});
    rb->SetVelocity({});
    floor->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(20);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, ACollidersOwnerFollowsReparenting) {
    Rigidbody* rb = DynamicBox("Body", {0, 0, 0}, {1, 1, 1}, 2);
    rb->SetUseGravity(false);
    GameObject* part = StaticBox("Part", {2, 0, 0}, {1, 1, 1});
    BoxCollider* box = part->GetComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Under the body the part joins its compound: two equal cubes at x = 0 and x = 2 balance at 1.
    // Taking it out again must undo both the owner and the centre of mass.
    part->transform()->SetParent(rb->transform());
    Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-4f);
    part->transform()->SetParent(nullptr);
    Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersAreSharedByVolumeAndScaled) {
    GameObject* root = GameObject::Create("Body");
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* big = GameObject::Create("Big");
    big->transform()->SetParent(root->transform());
    big->transform()->SetLocalPosition({4, 0, 0});
    big->transform()->SetLocalScale({2, 2, 2});
    big->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The body is added after both colliders and read before any step, so its mass properties must
    // already be worked out when asked for.
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Volumes 1 : 8, so the centre of mass is 8/9 of the way to the big one.
    EXPECT_NEAR(rb->centerOfMass().x, 4.0f * 8 / 9, 1e-3f);
    // The object's scale of 2 applies to the radius of 0.5, giving an extent of 1.
    EXPECT_NEAR(big->GetComponent<SphereCollider>()->bounds().extents.x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody* rb = DynamicBox("Box", {0, 5, 0}, {1, 1, 1}, 1);
    BoxCollider* box = rb->GetComponent<BoxCollider>();
    Steps(10);
    Destroy(rb);
    Steps(1);  // the body still steps in the frame it is destroyed in
    // The height is read after that last step, as the box has still moved in it. From here on it
    // must hang still in the air, although nothing supports it.
    float y = box->transform()->position().y;
    Steps(20);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(box->transform()->position().y, y, 1e-6f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

// Far from the origin too, where float noise in the parts' places must not
// count as parts being moved (that would keep the body awake for ever).
TEST_F(RigidbodyTest, BodiesAtRestFallAsleepAndWakeWhenPushed) {
    Floor(100);
    for (Vector3 at : {Vector3{0, 0.5f, 0}, Vector3{-47, 0.5f, 39}}) {
        Rigidbody* rb = DynamicBox("Box", at, {1, 1, 1}, 1);
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(rb->transform());
        // The part's lower face is at 0.7 - 0.2 = 0.5, level with the top of the box, and its
        // offset makes the body slightly unbalanced without tipping it over.
        part->transform()->SetLocalPosition({0.3f, 0.7f, -0.2f});
        part->AddComponent<BoxCollider>()->SetSize({0.3f, 0.4f, 0.3f});
        StepSeconds(3);
        EXPECT_TRUE(rb->IsSleeping()) << at.x;
        // The push has to wake the body by itself. It adds 5 m/s, and the bound of 1 leaves room
        // for friction with the floor in that step.
        rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
        Steps(1);
        EXPECT_FALSE(rb->IsSleeping());
        EXPECT_GT(rb->velocity().z, 1);
    }
}

TEST_F(RigidbodyTest, DeactivatingTheObjectRemovesTheBody) {
    Floor();
    Rigidbody* rb = DynamicBox("Box", {0, 3, 0}, {1, 1, 1}, 1);
    Steps(5);
    rb->gameObject()->SetActive(false);
    // The ray ends at y = 1, above the floor, so only the box could be hit; after five steps its
    // top is still near 3.4. No step runs in between, so deactivating must take effect on queries
    // at once.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 9.0f));
    Steps(5);
    rb->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 9.0f));
}
}  // namespace
