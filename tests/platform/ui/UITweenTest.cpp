/*
 * Starts tweens on widgets, steps the fixture's clock and compares position, scale, alpha or
 * colour with the value expected at that moment. Begin both creates and starts a tween towards a
 * target, while a component added by hand is set up field by field and then played. Times are
 * chosen as whole frames of 1/60 s, so the checks can tell the last moving frame from the
 * finishing one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "UITestFixture.h"

namespace {
class UITweenTest : public UITestFixture {};

TEST_F(UITweenTest, EndsExactlyOnItsEndValueAfterItsDuration) {
    UIWidget* w = Make("Popup", {0, 1000, 0}, 10, 10);
    int finished = 0;
    // Neither 0.1 nor 67.3 has an exact binary form, so interpolating from 1000 could end a
    // rounding error away. The exact comparisons below require the target itself.
    const Vector3 target{0.1f, 67.3f, 0};
    TweenPosition* t = TweenPosition::Begin(*w->gameObject(), 0.3f, target, Ease::Out);
    t->onFinishedCallback = [&] { ++finished; };
    Frames(17);  // 0.3 s is 18 frames of 1/60 s
    EXPECT_TRUE(t->enabled());
    EXPECT_GT(w->transform()->localPosition().y, target.y);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(w->transform()->localPosition(), target);
    EXPECT_EQ(w->transform()->localPosition().y, 67.3f);  // not merely close
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finished, 1);
    // Later frames must not report the end a second time.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenTest, EasingShapesTheRun) {
    const float linear = UITweener::Evaluate(Ease::Linear, 0.5f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_GT(UITweener::Evaluate(Ease::Out, 0.5f), linear);  // fast start
    EXPECT_LT(UITweener::Evaluate(Ease::In, 0.5f), linear);   // slow start
    EXPECT_LT(UITweener::Evaluate(Ease::InOut, 0.25f), 0.25f);
    EXPECT_GT(UITweener::Evaluate(Ease::InOut, 0.75f), 0.75f);
    // Compared exactly: a curve that missed 0 or 1 would make the value jump at that end of the
    // run.
    for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut}) {
        EXPECT_EQ(UITweener::Evaluate(e, 0), 0);
        EXPECT_EQ(UITweener::Evaluate(e, 1), 1);
    }
}

TEST_F(UITweenTest, UnscaledByDefaultSoPausedMenusStillMove) {
    UIWidget* pausePanel = Make("Pause", {0, 0, 0}, 10, 10);
    UIWidget* gameClock = Make("Clock", {0, 0, 0}, 10, 10);
    TweenPosition* menu = TweenPosition::Begin(*pausePanel->gameObject(), 0.5f, {0, 100, 0});
    TweenPosition* scaled = TweenPosition::Begin(*gameClock->gameObject(), 0.5f, {0, 100, 0});
    // Only this tween follows game time; the other keeps the default.
    scaled->ignoreTimeScale = false;
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(pausePanel->transform()->localPosition().y, 100);
    EXPECT_FALSE(menu->enabled());
    EXPECT_EQ(gameClock->transform()->localPosition().y, 0);
    Time::SetTimeScale(1);
    Seconds(0.25);
    // A quarter second of the half-second run gives 50 of 100. Had the paused time counted, the
    // tween would already be at 100.
    EXPECT_NEAR(gameClock->transform()->localPosition().y, 50, 0.01f);
}

TEST_F(UITweenTest, DelayResetAndReplay) {
    UIWidget* w = Make("Controls", {0, 0, 0}, 10, 10);
    auto* fade = w->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.2f;
    fade->delay = 0.1f;
    // Kept from running until PlayForward. ResetToBeginning still writes the start value to the
    // widget at once, with no frame in between.
    fade->SetEnabled(false);
    fade->ResetToBeginning();
    EXPECT_EQ(w->alpha, 0);
    fade->PlayForward();
    Seconds(0.1);
    EXPECT_EQ(w->alpha, 0);  // still waiting
    Seconds(0.1);
    // 0.2 s in all, less the 0.1 s delay, is half of the 0.2 s duration.
    EXPECT_NEAR(w->alpha, 0.5f, 0.01f);
    Seconds(0.1);
    EXPECT_EQ(w->alpha, 1);
    // Replaying from the beginning blinks the controls in again.
    fade->ResetToBeginning();
    fade->PlayForward();
    EXPECT_EQ(w->alpha, 0);
    // Long enough for the delay and the run together: 0.1 + 0.2 s.
    Seconds(0.3);
    EXPECT_EQ(w->alpha, 1);
    // Playing back waits for the delay again.
    fade->PlayReverse();
    Seconds(0.1);
    EXPECT_EQ(w->alpha, 1);
    Seconds(0.2);
    EXPECT_EQ(w->alpha, 0);
}

TEST_F(UITweenTest, ScaleColourAndZeroDurationJumps) {
    UIWidget* w = Make("Counter", {0, 0, 0}, 10, 10);
    TweenScale::Begin(*w->gameObject(), 0.15f, {0, 1, 1});
    TweenColor::Begin(*w->gameObject(), 0.5f, Color(1, 0, 0, 1), Ease::In);
    // Ends the scale tween while the colour tween on the same object has 0.35 s left, which shows
    // that they run independently.
    Seconds(0.15);
    EXPECT_EQ(w->transform()->localScale(), Vector3(0, 1, 1));
    EXPECT_NE(w->color, Color(1, 0, 0, 1));
    Seconds(0.35);
    EXPECT_EQ(w->color, Color(1, 0, 0, 1));
    // With no duration the value is set inside Begin, so it can be read without stepping a frame.
    TweenPosition* snap = TweenPosition::Begin(*w->gameObject(), 0, {5, 6, 7});
    EXPECT_EQ(w->transform()->localPosition(), Vector3(5, 6, 7));
    EXPECT_FALSE(snap->enabled());
}
}  // namespace
