// The on-screen steering wheel remembers the finger that holds it.
#include "forklift/wheelTouch.h"
#include "platform/ui/UITestFixture.h"

namespace {
class WheelTouchTest : public UITestFixture {};

TEST_F(WheelTouchTest, KeepsTheHoldingFingerUntilItLifts) {
    UIWidget* wheel = Make("SteeringWheel", {-400, -150, 0}, 300, 300);
    wheelTouch* touch = wheel->gameObject()->AddComponent<wheelTouch>();
    Frames(1);
    EXPECT_EQ(touch->GetTouchId(), -1);
    Down(3, Pixel({-400, -150}));
    Frames(1);
    EXPECT_EQ(touch->GetTouchId(), 3);
    // Another finger elsewhere on the screen changes nothing.
    Down(5, Pixel({400, -150}));
    Frames(1);
    Up(5, Pixel({400, -150}));
    Frames(1);
    EXPECT_EQ(touch->GetTouchId(), 3);
    Up(3, Pixel({-380, -150}));
    Frames(1);
    EXPECT_EQ(touch->GetTouchId(), -1);
}
}  // namespace
