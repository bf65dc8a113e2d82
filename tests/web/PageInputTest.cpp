// The browser's input as the game sees it, checked natively: every key
// the desktop names has the same name in the browser, points land on the
// drawing buffer's pixels whatever the device-pixel ratio, and the mouse
// and wheel mean what they mean on the desktop.
#include <gtest/gtest.h>

#include "platform/web/PageInput.h"
#include "platform/window/SdlEventTranslator.h"

TEST(PageInput, NamesEveryKeyAsTheDesktopDoes) {
    // KeyboardEvent.code of a key and SDL's key code for the same key.
    const std::pair<const char*, SDL_Keycode> keys[] = {
        {"ArrowUp", SDLK_UP},         {"ArrowDown", SDLK_DOWN},       {"ArrowLeft", SDLK_LEFT},
        {"ArrowRight", SDLK_RIGHT},   {"Escape", SDLK_ESCAPE},        {"Space", SDLK_SPACE},
        {"Enter", SDLK_RETURN},       {"NumpadEnter", SDLK_KP_ENTER}, {"Tab", SDLK_TAB},
        {"Backspace", SDLK_BACKSPACE}, {"Delete", SDLK_DELETE},       {"Insert", SDLK_INSERT},
        {"Home", SDLK_HOME},          {"End", SDLK_END},              {"PageUp", SDLK_PAGEUP},
        {"PageDown", SDLK_PAGEDOWN},  {"ShiftLeft", SDLK_LSHIFT},     {"ShiftRight", SDLK_RSHIFT},
        {"ControlLeft", SDLK_LCTRL},  {"ControlRight", SDLK_RCTRL},   {"AltLeft", SDLK_LALT},
        {"AltRight", SDLK_RALT},      {"BrowserBack", SDLK_AC_BACK},  {"KeyA", SDLK_a},
        {"KeyW", SDLK_w},             {"KeyZ", SDLK_z},               {"Digit0", SDLK_0},
        {"Digit7", SDLK_7},           {"F1", SDLK_F1},                {"F11", SDLK_F11},
        {"F12", SDLK_F12},
    };
    for (const auto& [code, sdl] : keys) {
        SCOPED_TRACE(code);
        EXPECT_EQ(page_input::KeyName(code), SdlEventTranslator::KeyName(sdl));
    }
    EXPECT_EQ(page_input::KeyName(""), "Unknown");
    EXPECT_EQ(page_input::KeyName("KeyAB"), "KeyAB");  // not a letter key: kept as the page names it
}

TEST(PageInput, KeepsScrollingAndFocusKeysFromThePage) {
    for (const char* name : {"Up", "Down", "Left", "Right", "Space", "Tab", "Backspace"})
        EXPECT_TRUE(page_input::KeepsFromPage(name)) << name;
    for (const char* name : {"Escape", "Return", "F11", "A", "Back"}) EXPECT_FALSE(page_input::KeepsFromPage(name)) << name;
}

TEST(PageInput, PutsPointsOnTheDrawingBufferFromTheBottomLeft) {
    struct Case {
        double x, y, cssWidth, cssHeight;
        Vector2Int pixels;
        Vector2 expected;
    };
    const Case cases[] = {
        {0, 0, 960, 540, {960, 540}, {0, 540}},             // top left at ratio 1
        {960, 540, 960, 540, {960, 540}, {960, 0}},         // bottom right
        {100, 40, 480, 270, {1440, 810}, {300, 690}},       // a phone at ratio 3
        {200, 100, 800, 400, {1000, 500}, {250, 375}},      // a fractional ratio
    };
    for (const Case& c : cases) {
        const Vector2 p = page_input::ToPixels(c.x, c.y, c.cssWidth, c.cssHeight, c.pixels);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(PageInput, MouseButtonsAndWheelNotchesMeanWhatTheyDoOnTheDesktop) {
    EXPECT_EQ(page_input::MouseButton(0), 0);  // left
    EXPECT_EQ(page_input::MouseButton(2), 1);  // right
    EXPECT_EQ(page_input::MouseButton(1), 2);  // middle
    EXPECT_FLOAT_EQ(page_input::WheelNotches(0, 100), -1);  // pixels: one notch down
    EXPECT_FLOAT_EQ(page_input::WheelNotches(1, -3), 1);    // lines: one notch up
    EXPECT_FLOAT_EQ(page_input::WheelNotches(2, 1), -1);    // pages
}
