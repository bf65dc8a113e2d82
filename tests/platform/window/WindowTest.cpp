/*
 * Opens real windows: once where no display answers, which must give an error, and once on a
 * working display to check size, icon and full screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/Window.h"
#include "support/Xvfb.h"

TEST(Window, WithoutADisplayCreateIsAnError) {
    const char* previous = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may not survive the setenv below.
    const std::string saved = previous ? previous : "";
    setenv("DISPLAY", ":9999", 1);  // nobody serves this one
    auto window = Window::Create("no display", 320, 200, false);
    // Restored before the assertions, since a failed ASSERT returns at once and would leave later
    // tests with the dead display.
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_FALSE(window.ok());
    EXPECT_NE(window.error().find("no display"), std::string::npos) << window.error();
}

TEST(Window, OpensWithAContextAndSwitchesToFullscreen) {
    REQUIRE_DISPLAY();
    auto created = Window::Create("window test", 640, 360, false);
    ASSERT_TRUE(created.ok()) << created.error();
    Window& window = **created;
    EXPECT_EQ(window.drawableSize().x, 640);
    EXPECT_EQ(window.drawableSize().y, 360);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_GE(window.ScreenDpi(), 0);
    window.SetIcon(Image(16, 16, Color::yellow()));
    window.PollEvents();
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    window.ToggleFullscreen();
    EXPECT_TRUE(window.fullscreen());
    // The new size may arrive only after some events, so polling goes on until the width changes,
    // for at most 50 rounds.
    for (int i = 0; i < 50 && window.drawableSize().x == 640; ++i) window.PollEvents();
    EXPECT_EQ(window.drawableSize().x, desktop.w);
    window.ToggleFullscreen();
    EXPECT_FALSE(window.fullscreen());
    window.Swap();
}
