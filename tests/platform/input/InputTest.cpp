/*
 * Feeds input events to the engine, steps frames and checks the state that Input then reports for
 * touches, mouse buttons, keys and axes. Events go in through Input::Queue or through script
 * commands, and take effect when the next frame runs, so each check follows a Frames call. Several
 * events queued before one frame are handled together in it. "Down" states, phases, deltas and the
 * wheel belong to a single frame, while held keys and fingers last until their up event.
 */
#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace {
// `id` is the finger or the mouse button, and `name` is the key. The trailing arguments default,
// so a wheel event passes empty braces for position and name to reach `value`.
InputEvent Ev(InputEvent::Kind kind, int id, Vector2 pos = {}, std::string name = {}, float value = 0) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = pos;
    e.name = std::move(name);
    e.value = value;
    return e;
}
using K = InputEvent::Kind;
}  // namespace

using InputTest = EngineTest;

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithDeltas) {
    Input::Queue(Ev(K::FingerDown, 3, {100, 100}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::Queue(Ev(K::FingerMove, 3, {130, 90}));
    // A second finger holds on while the first moves.
    Input::Queue(Ev(K::FingerDown, 4, {500, 300}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the last frame: (130 - 100, 90 - 100) = (30, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::Queue(Ev(K::FingerUp, 3, {130, 90}));
    Frames(1);
    // A lifted finger stays in the list for one more frame, still at its index, so that callers
    // can see it end. The frame after that drops it and the count falls to 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
}

// Both events arrive in the same frame, yet the tap is spread over two: the end is held back a
// frame, so code that polls once a frame misses neither phase.
TEST_F(InputTest, AQuickTapReportsBeganThenEnded) {
    Input::Queue(Ev(K::FingerDown, 1, {10, 10}));
    Input::Queue(Ev(K::FingerUp, 1, {10, 10}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PrimaryMouseButtonActsAsATouchAndTheWheelIsAnAxis) {
    Input::Queue(Ev(K::MouseDown, 0, {200, 150}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    Input::Queue(Ev(K::MouseMove, 0, {210, 150}));
    Input::Queue(Ev(K::MouseWheel, 0, {}, {}, 2));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    // A wheel step counts as 0.1 on the axis, so 2 steps read 0.2. The next frame without a wheel
    // event reads 0 again.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    Input::Queue(Ev(K::KeyDown, 0, {}, "W"));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("W"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // No key-up was queued: the press is reported for one frame, the key remains held.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetKey("W"));
}

TEST_F(InputTest, ScriptsFeedKeysPointersAndFingers) {
    Run("key Up down");
    Run("finger down 2 100 200");
    Run("wheel -3");
    Frames(1);
    EXPECT_TRUE(Input::GetKey("Up"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.3f);
    Run("key Up up");
    Run("finger up 2 100 200");
    // No button is given here, and button 0 is the one that goes down.
    Run("mouse down 5 6");
    Frames(1);
    EXPECT_FALSE(Input::GetKey("Up"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NE(RunFailing("key Up sideways").find("expected down or up"), std::string::npos);
    // Ids and buttons beyond any finger or mouse are refused, not cast.
    for (const char* line : {"finger down 1e300 1 1", "finger down 2.5 1 1", "mouse down 1 1 -1e19"}) {
        // 1e300 and -1e19 lie outside even a 64-bit integer, and 2.5 is small enough but not
        // whole. The last line tries the optional button after the position.
        EXPECT_NE(RunFailing(line).find("needs a whole number up to a million"), std::string::npos) << line;
    }
}
