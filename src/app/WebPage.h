// The game inside a web page: the frame loop on the browser's animation
// frame and the automation interface the page's scripts (and the browser
// tests) talk to.
#pragma once
#include <functional>

class Automation;

namespace WebPage {
// Hands the loop to the browser: runFrame is called once per animation
// frame from now on, on the clock; while the page stops the loop for
// stepping by commands, fixedTime is set and frames take the fixed frame
// time. Never returns; the caller's locals stay alive.
[[noreturn]] void Run(Automation& automation, std::function<void()> runFrame, bool& fixedTime);
}  // namespace WebPage
