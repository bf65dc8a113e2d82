#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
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
