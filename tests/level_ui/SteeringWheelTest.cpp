// The on-screen steering wheel: a finger dragged round the centre turns it,
// the reading is angle over the largest angle, a released wheel springs
// back, and it reports a touch for a second after the finger lifts.
#include <cmath>

#include "level_ui/SteeringWheel.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {
class SteeringWheelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wheel = GameObject::Create("Wheel")->AddComponent<SteeringWheel>();
        Frames(1);
        wheel->wheelCenter = centre;
    }
    // A point on a circle round the centre, `degrees` clockwise from screen-up.
    Vector2 At(float degrees, float radius = 100) const {
        const float a = degrees * 3.14159265f / 180.0f;
        return {centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
    }
    void Press(Vector2 p) { wheel->OnPointerPress(true, {1, p, {}}); }
    void Drag(Vector2 p) {
        wheel->OnPointerDrag({1, p, {}});
        Frames(1);
    }
    void Lift() { wheel->OnPointerPress(false, {1, wheel->touchPos, {}}); }
    // A drag from screen-up clockwise through `degrees`, in small steps.
    void Turn(float degrees) {
        Press(At(0));
        const int steps = 18;
        for (int i = 1; i <= steps; ++i) Drag(At(degrees * static_cast<float>(i) / steps));
    }

    Vector2 centre{500, 300};
    SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, InputIsTheAngleOverTheLargestAngle) {
    for (auto [maxAngle, input] : {std::pair{180.0f, 0.5f}, std::pair{360.0f, 0.25f}}) {
        wheel->wheelAngle = 0;
        wheel->maxAngle = maxAngle;
        Turn(90);
        EXPECT_NEAR(wheel->wheelAngle, 90, 0.01f) << maxAngle;
        EXPECT_FLOAT_EQ(wheel->GetInput(), input) << maxAngle;
        Lift();
    }
}

TEST_F(SteeringWheelTest, TurningOnTheLeftHalfCountsTheOtherWay) {
    wheel->maxAngle = 360;
    Press(At(0));
    for (int i = 1; i <= 9; ++i) Drag(At(-10.0f * i));  // anticlockwise over the left half
    EXPECT_NEAR(wheel->wheelAngle, -90, 0.01f);
    EXPECT_FLOAT_EQ(wheel->GetInput(), -0.25f);
}

TEST_F(SteeringWheelTest, TheAngleStopsAtTheLargestAngle) {
    wheel->maxAngle = 180;
    Press(At(0));
    for (int i = 1; i <= 40; ++i) Drag(At(10.0f * i));  // more than a full turn
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 180);
    EXPECT_FLOAT_EQ(wheel->GetInput(), 1);
}

TEST_F(SteeringWheelTest, AFingerNearTheCentreDoesNotTurnIt) {
    wheel->maxAngle = 360;
    Press(At(0, 4));
    for (int i = 1; i <= 9; ++i) Drag(At(20.0f * i, 4.9f));
    EXPECT_EQ(wheel->wheelAngle, 0);
}

TEST_F(SteeringWheelTest, AReleasedWheelSpringsBackByItsFreeSpeed) {
    wheel->maxAngle = 360;
    wheel->wheelAngle = 25;
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 15);
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 5);
    Frames(1);
    EXPECT_EQ(wheel->wheelAngle, 0);
}

TEST_F(SteeringWheelTest, TheTouchIsReportedForASecondAfterTheFingerLifts) {
    Turn(30);
    EXPECT_TRUE(wheel->isPressed());
    Lift();
    Seconds(0.9);
    EXPECT_TRUE(wheel->isPressed());
    Seconds(0.2);
    EXPECT_FALSE(wheel->isPressed());
    // A tap without a drag lets go too.
    Press(At(0));
    Lift();
    Seconds(1.1);
    EXPECT_FALSE(wheel->isPressed());
}

TEST_F(SteeringWheelTest, KeysHoldTheWheelUntilTheyLetGo) {
    wheel->maxAngle = 360;
    wheel->HoldAt(0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(wheel->GetInput(), 0.5f);
    EXPECT_TRUE(wheel->isPressed());
    wheel->LetGoOfHold();
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 170);
}
}  // namespace
