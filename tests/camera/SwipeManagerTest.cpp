// The gesture detector: directions, centimetres from the screen density,
// finished swipes once per press, continuous swipes every frame of a hold
// and the two-finger lock, fed with the same raw events the window sends.
#include <vector>

#include "camera/SwipeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace {
struct Detected {
    Swipe dir;
    Vector2 velocity;
    float distance;
};
struct Continuous {
    SwipeContinous dir;
    float distance;
};

class SwipeManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetDpi(0);
        swipes = GameObject::Create("Swipes")->AddComponent<SwipeManager>();
        SwipeManager::AddOnSwipeDetected(this, [this](Swipe d, Vector2 v, float cm) { detected.push_back({d, v, cm}); });
        SwipeManager::AddOnSwipe(this, [this](SwipeContinous d, float cm) { continuous.push_back({d, cm}); });
        Frames(1);
    }
    void TearDown() override {
        Screen::SetDpi(0);
        EngineTest::TearDown();
    }
    // One frame after the command, so the detector has seen it.
    void Step(const std::string& command) {
        Run(command);
        Frames(1);
    }

    SwipeManager* swipes = nullptr;
    std::vector<Detected> detected;
    std::vector<Continuous> continuous;
};

TEST_F(SwipeManagerTest, DirectionsFollowTheTableOrderAndThresholds) {
    struct Case {
        Vector2 swipe;
        Swipe four, eight;
    };
    const Case cases[] = {
        {{1, 1}, Swipe::Up, Swipe::UpRight},
        {{-1, -1}, Swipe::Down, Swipe::DownLeft},
        {{1, -1}, Swipe::Down, Swipe::DownRight},
        {{-1, 1}, Swipe::Up, Swipe::UpLeft},
        // Exactly 30 degrees above the horizontal is not "more than 30".
        {{0.8660254f, 0.5f}, Swipe::Right, Swipe::UpRight},
        {{0.86f, 0.52f}, Swipe::Up, Swipe::UpRight},
        // Inside 25 degrees of an axis the straight direction wins with eight.
        {{-1, 0.3f}, Swipe::Left, Swipe::Left},
        {{0.2f, -1}, Swipe::Down, Swipe::Down},
        {{0, 0}, Swipe::None, Swipe::None},
        {{1e-6f, 0}, Swipe::None, Swipe::None},
    };
    for (const Case& c : cases) {
        swipes->useEightDirections = false;
        EXPECT_EQ(SwipeManager::GetSwipeDirByTouch(c.swipe), c.four) << c.swipe.x << "," << c.swipe.y;
        EXPECT_EQ(static_cast<int>(SwipeManager::GetSwipeDirByTouchContinous(c.swipe)), static_cast<int>(c.four));
        swipes->useEightDirections = true;
        EXPECT_EQ(SwipeManager::GetSwipeDirByTouch(c.swipe), c.eight) << c.swipe.x << "," << c.swipe.y;
    }
}

TEST_F(SwipeManagerTest, CentimetresComeFromTheScreenDensity) {
    EXPECT_NEAR(SwipeManager::dpcm, 72 / 2.54, 1e-4);
    Screen::SetDpi(254);
    GameObject::Create("Second")->AddComponent<SwipeManager>();
    EXPECT_NEAR(SwipeManager::dpcm, 100, 1e-4);
    // 150 pixels at 100 per centimetre is 1.5 cm.
    Step("mouse down 100 100");
    Step("mouse move 250 100");
    Step("mouse up 250 100");
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_NEAR(detected[0].distance, 1.5f, 1e-4f);
}

TEST_F(SwipeManagerTest, APressReleasedWithinHalfACentimetreIsNoSwipe) {
    // 14 pixels is 0.49 cm at 72 dpi.
    Step("mouse down 300 300");
    Step("mouse up 314 300");
    EXPECT_TRUE(detected.empty());
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::None);
    // A tap that never moved.
    Step("finger down 3 500 500");
    Step("finger up 3 500 500");
    EXPECT_TRUE(detected.empty());
    EXPECT_FALSE(SwipeManager::IsSwiping());
}

TEST_F(SwipeManagerTest, AFinishedSwipeIsReportedOnceOnRelease) {
    Step("mouse down 300 300");
    Step("mouse move 300 400");
    Frames(29);
    EXPECT_TRUE(detected.empty());
    Step("mouse up 300 420");
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].dir, Swipe::Up);
    EXPECT_NEAR(detected[0].distance, 120 / (72 / 2.54f), 1e-3f);
    // The swipe vector scaled by the 31 frames the press lasted.
    EXPECT_NEAR(detected[0].velocity.y, 120 * 31 / 60.0f, 1e-3f);
    EXPECT_NEAR(detected[0].velocity.x, 0, 1e-4f);
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::Up);
    Frames(3);
    EXPECT_EQ(detected.size(), 1u);
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::None);
}

TEST_F(SwipeManagerTest, TriggerAtMinimumLengthMeasuresTheHeldPointer) {
    swipes->triggerSwipeAtMinLength = true;
    // A first press leaves its end behind; the next one must not be measured against it.
    Step("mouse down 800 600");
    Step("mouse up 820 600");
    detected.clear();
    Step("finger down 2 200 200");
    Step("finger move 2 205 200");
    EXPECT_TRUE(detected.empty());
    Step("finger move 2 240 200");
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].dir, Swipe::Right);
    EXPECT_NEAR(detected[0].distance, 40 / (72 / 2.54f), 1e-3f);
    Step("finger move 2 300 200");
    Step("finger up 2 300 200");
    EXPECT_EQ(detected.size(), 1u);
}

TEST_F(SwipeManagerTest, AStillPressReportsNoneAndZeroEveryFrame) {
    Step("mouse down 400 300");
    Frames(4);
    ASSERT_EQ(continuous.size(), 5u);
    for (const Continuous& c : continuous) {
        EXPECT_EQ(c.dir, SwipeContinous::None);
        EXPECT_EQ(c.distance, 0);
    }
    EXPECT_FALSE(SwipeManager::IsSwipingContinous());
    Step("mouse move 400 240");
    EXPECT_TRUE(SwipeManager::IsSwipingContinous());
    EXPECT_EQ(continuous.back().dir, SwipeContinous::Down);
    EXPECT_NEAR(continuous.back().distance, 60 / (72 / 2.54f), 1e-3f);
    Step("mouse up 400 240");
    EXPECT_FALSE(SwipeManager::IsSwipingContinous());
    const size_t reported = continuous.size();
    Frames(3);
    EXPECT_EQ(continuous.size(), reported);
}

TEST_F(SwipeManagerTest, ASecondFingerEndsContinuousSwipesUntilAllAreLifted) {
    Step("finger down 1 100 100");
    Step("finger move 1 200 100");
    EXPECT_EQ(SwipeManager::swipeDirectionContinous, SwipeContinous::Right);
    Step("finger down 2 500 500");
    EXPECT_EQ(SwipeManager::swipeDirectionContinous, SwipeContinous::None);
    Step("finger up 2 500 500");
    Frames(1);
    const size_t reported = continuous.size();
    // One finger is still down and moving, yet nothing is reported.
    Step("finger move 1 300 100");
    Frames(2);
    EXPECT_EQ(continuous.size(), reported);
    EXPECT_FALSE(SwipeManager::IsSwipingContinous());
    Step("finger up 1 300 100");
    Frames(1);
    Step("finger down 1 100 100");
    Step("finger move 1 100 200");
    EXPECT_EQ(SwipeManager::swipeDirectionContinous, SwipeContinous::Up);
    EXPECT_GT(continuous.size(), reported);
}
}  // namespace
