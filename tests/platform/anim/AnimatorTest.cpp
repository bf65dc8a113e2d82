#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/RenderSystem.h"
#include "support/EngineTest.h"

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* marker = GameObject::Create("Marker");
        arrow = GameObject::Create("Arrow");
        arrow->transform()->SetParent(marker->transform());
        animator = marker->AddComponent<Animator>();
        animator->controller = "test_marker";
    }
    GameObject* arrow = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndFollowsBoolTransitions) {
    Seconds(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pallet");
    EXPECT_NEAR(arrow->transform()->localPosition().y, 1.5f, 0.02f);
    animator->SetBool("FinalDestination", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Destination");
    Seconds(0.5);
    EXPECT_NEAR(arrow->transform()->localEulerAngles().y, 45, 1.0f);
    // Going back cross-fades for half a second.
    animator->SetBool("FinalDestination", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    Seconds(0.6);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Pallet");
}

TEST_F(AnimatorTest, AnyStateTransitionAndActiveCurveHideTheArrow) {
    Frames(2);
    Run("call Marker Animator SetBool [\"Delivered\", true]");
    Seconds(0.6);
    EXPECT_EQ(Run("get Marker Animator currentState"), "Delivered");
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(AnimatorTest, TriggersAreConsumedAndRootMotionMovesTheObject) {
    Frames(1);
    animator->applyRootMotion = true;
    animator->transform()->SetEulerAngles({0, 90, 0});
    animator->SetTrigger("Ping");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
    EXPECT_FALSE(animator->GetBool("Ping"));
    Vector3 start = animator->transform()->position();
    Seconds(2.0);
    // 1.5 m per second along the object's facing (+X after the turn), across a loop.
    Vector3 moved = animator->transform()->position() - start;
    EXPECT_NEAR(moved.x, 3.0f, 0.05f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
}

TEST_F(AnimatorTest, PausedTimeFreezesAndBadControllersAreReported) {
    Frames(1);
    float y = arrow->transform()->localPosition().y;
    engine->SetTimeScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(arrow->transform()->localPosition().y, y);

    auto bad = AnimatorControllers::Parse(
        R"({"parameters": {"A": "bool"}, "states": [{"name": "S"}],
            "transitions": [{"from": "S", "to": "S", "conditions": [["B"]]}]})",
        "inline");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("/transitions/0/conditions/0: unknown parameter 'B'"), std::string::npos);
    animator->SetBool("Nope", true);
    EXPECT_TRUE(LogCapture::Contains("Parameter 'Nope' does not exist."));
}

// A figure nobody draws leaves its children's pose for the picture; its
// states, its own movement and what it switches on and off go on as ever,
// and the pose it gets when drawn is the one it would have had all along.
TEST_F(AnimatorTest, ACulledPoseWaitsForThePictureAndIsTheFullOne) {
    GameObject* twin = GameObject::Create("Twin");
    GameObject* twinArrow = GameObject::Create("Arrow");
    twinArrow->transform()->SetParent(twin->transform());
    auto* culled = twin->AddComponent<Animator>();
    culled->controller = "test_marker";
    culled->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    auto both = [&](auto step) {
        step(*animator);
        step(*culled);
    };
    auto expectSamePose = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(culled->GetCurrentStateName(), animator->GetCurrentStateName());
        EXPECT_EQ(culled->IsInTransition(), animator->IsInTransition());
        EXPECT_EQ(twinArrow->transform()->localPosition(), arrow->transform()->localPosition());
        EXPECT_EQ(twinArrow->transform()->localRotation(), arrow->transform()->localRotation());
    };

    Seconds(0.5);
    EXPECT_EQ(twinArrow->transform()->localPosition(), Vector3()) << "bobbing written while nothing draws";
    EXPECT_NE(arrow->transform()->localPosition(), Vector3());
    Animator::ApplyPendingPoses();
    expectSamePose("bobbing");

    // Into the spin and halfway back: the cross-fade's blend is the one the
    // picture gets.
    both([](Animator& a) { a.SetBool("FinalDestination", true); });
    Seconds(0.4);
    both([](Animator& a) { a.SetBool("FinalDestination", false); });
    Seconds(0.2);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_NE(twinArrow->transform()->localRotation(), arrow->transform()->localRotation());
    // A drawn frame writes it without being asked.
    RenderSystem::Get()->SetDrawHeadless(true);
    Frames(1);
    expectSamePose("cross-fading, drawn");
    RenderSystem::Get()->SetDrawHeadless(false);

    // Switched off, a figure keeps the pose it last had.
    Frames(3);
    both([](Animator& a) { a.SetEnabled(false); });
    Frames(1);
    expectSamePose("switched off");
    both([](Animator& a) { a.SetEnabled(true); });

    // Root motion and the "active" curve are not the pose: they act at once.
    Seconds(0.5);
    ASSERT_EQ(animator->GetCurrentStateName(), "Pallet");
    both([](Animator& a) {
        a.applyRootMotion = true;
        a.SetTrigger("Ping");
    });
    Frames(1);
    const Vector3 start = animator->transform()->position();
    Seconds(1.0);
    EXPECT_EQ(culled->GetCurrentStateName(), "Walking");
    EXPECT_GT(animator->transform()->position().z - start.z, 1.0f);
    EXPECT_EQ(twin->transform()->position(), animator->transform()->position());
    both([](Animator& a) { a.SetBool("Delivered", true); });
    Seconds(0.6);
    EXPECT_EQ(culled->GetCurrentStateName(), "Delivered");
    EXPECT_FALSE(twinArrow->activeSelf());
}
