/*
 * Feeds hand-built SDL events to the translator and checks the window events that come out,
 * without opening a window. Translate gives an empty result when there is nothing to report. The
 * translator keeps state between calls: the sizes given to SetSizes, which scale mouse positions
 * and fill resize events, and the last value reported for a stick axis. The order of calls within
 * a test therefore matters.
 */
#include <gtest/gtest.h>

#include "platform/window/SdlEventTranslator.h"

namespace {
// Fields a test does not set read as zero. The type has to be written after the clearing, because
// it is part of the same union.
SDL_Event Of(Uint32 type) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    return e;
}
}  // namespace

TEST(SdlEventTranslator, NamesKeysStably) {
    // The names are fixed here and are not always SDL's own, which are "Left Shift" and "AC Back"
    // for the last two.
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_w, "W"},         {SDLK_UP, "Up"},   {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"},
        {SDLK_F11, "F11"},     {SDLK_F1, "F1"},   {SDLK_7, "7"},           {SDLK_RETURN, "Return"},
        {SDLK_LSHIFT, "LeftShift"}, {SDLK_AC_BACK, "Back"},
    };
    for (const auto& [code, name] : keys) EXPECT_EQ(SdlEventTranslator::KeyName(code), name);

    SdlEventTranslator translator;
    SDL_Event down = Of(SDL_KEYDOWN);
    down.key.keysym.sym = SDLK_a;
    down.key.repeat = 1;
    const auto e = translator.Translate(down);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, WindowEventType::KeyDown);
    EXPECT_EQ(e->keyName, "A");
    // Key repeats are passed on with a flag, not dropped.
    EXPECT_TRUE(e->repeat);
}

TEST(SdlEventTranslator, MouseAndTouchUseABottomLeftOrigin) {
    SdlEventTranslator translator;
    translator.SetSizes(640, 360, 1280, 720);  // a high-density screen: 2 pixels per point
    SDL_Event press = Of(SDL_MOUSEBUTTONDOWN);
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    auto e = translator.Translate(press);
    ASSERT_TRUE(e);
    // The result has its own button numbering: SDL counts the right button as 3.
    EXPECT_EQ(e->mouseButton, 1);
    // Points become pixels and y is flipped: x is 10 * 2 = 20, y is 720 - 20 * 2 = 680.
    EXPECT_TRUE(e->position == Vector2(20, 680));

    SDL_Event move = Of(SDL_MOUSEMOTION);
    move.motion.x = 100;
    move.motion.y = 0;
    move.motion.xrel = 3;
    move.motion.yrel = 4;  // down the screen
    e = translator.Translate(move);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->position == Vector2(200, 720));
    // Movement is scaled in the same way, but only the sign of y changes: 3 * 2 = 6 and -(4 * 2) =
    // -8.
    EXPECT_TRUE(e->delta == Vector2(6, -8));

    SDL_Event finger = Of(SDL_FINGERMOTION);
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so the sizes play no part and y flips
    // as 1 - 0.1 = 0.9.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.1f;
    finger.tfinger.dy = 0.05f;
    e = translator.Translate(finger);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, WindowEventType::FingerMove);
    EXPECT_EQ(e->fingerId, 7);
    EXPECT_TRUE(e->position == Vector2(0.25f, 0.9f));
    EXPECT_TRUE(e->delta == Vector2(0, -0.05f));

    SDL_Event wheel = Of(SDL_MOUSEWHEEL);
    wheel.wheel.preciseY = 1;
    // A flipped wheel reports the opposite sign, which the translator turns back.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e = translator.Translate(wheel);
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->wheel.y, -1);
}

TEST(SdlEventTranslator, StickAxesHaveADeadZoneAndReportOnlyChanges) {
    EXPECT_EQ(SdlEventTranslator::AxisValue(0), 0);
    EXPECT_EQ(SdlEventTranslator::AxisValue(4000), 0);  // 0.12: resting stick noise
    EXPECT_FLOAT_EQ(SdlEventTranslator::AxisValue(32767), 1);
    EXPECT_FLOAT_EQ(SdlEventTranslator::AxisValue(-32768), -1);
    // 5000 is about 0.15 of full travel, yet the result is below 0.01. Values are rescaled from
    // the edge of the dead zone, so the axis does not jump when the stick leaves it.
    const float justOut = SdlEventTranslator::AxisValue(5000);
    EXPECT_GT(justOut, 0);
    EXPECT_LT(justOut, 0.01f);

    SdlEventTranslator translator;
    SDL_Event axis = Of(SDL_CONTROLLERAXISMOTION);
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 2000;
    EXPECT_FALSE(translator.Translate(axis));  // still at rest
    axis.caxis.value = 32767;
    auto e = translator.Translate(axis);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->axis, "leftx");
    EXPECT_EQ(e->controllerId, 3);
    EXPECT_FLOAT_EQ(e->axisValue, 1);
    // The same value again is no change, so nothing is reported.
    EXPECT_FALSE(translator.Translate(axis));
    // Back inside the dead zone the axis reads 0. That differs from the last reported 1, so the
    // release must be sent or the stick would seem held.
    axis.caxis.value = 1000;
    e = translator.Translate(axis);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->axisValue, 0);

    SDL_Event button = Of(SDL_CONTROLLERBUTTONDOWN);
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    e = translator.Translate(button);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->button, "a");
}

TEST(SdlEventTranslator, WindowEventsCarryTheDrawableSize) {
    SdlEventTranslator translator;
    translator.SetSizes(800, 600, 1600, 1200);
    SDL_Event resized = Of(SDL_WINDOWEVENT);
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    auto e = translator.Translate(resized);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, WindowEventType::WindowResized);
    // The size comes from SetSizes, as the event's own size fields are zero here; the sizes must
    // be current before the event is translated.
    EXPECT_EQ(e->width, 1600);
    EXPECT_EQ(e->height, 1200);
    SDL_Event focus = Of(SDL_WINDOWEVENT);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translator.Translate(focus)->type, WindowEventType::FocusLost);
    EXPECT_EQ(translator.Translate(Of(SDL_QUIT))->type, WindowEventType::Quit);
    SDL_Event moved = Of(SDL_WINDOWEVENT);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(translator.Translate(moved));
}
