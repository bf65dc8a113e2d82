// A display for tests that open windows: the one DISPLAY names, or else a
// private Xvfb started on a free display number for this test process and
// stopped when the process ends.
#pragma once
#include <string>

namespace Xvfb {
// True when a display is there to use; otherwise `why` says what is missing.
bool EnsureDisplay(std::string& why);
}  // namespace Xvfb

// Skips the current test, with the reason, when no display can be had.
#define REQUIRE_DISPLAY()                                          \
    do {                                                           \
        std::string why_no_display;                                \
        if (!Xvfb::EnsureDisplay(why_no_display)) GTEST_SKIP() << why_no_display; \
    } while (0)
