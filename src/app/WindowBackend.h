// The windowed side of the run loop: the SDL window with its GL renderer,
// events turned into the engine's input, the frame presented and paced.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Result.h"

class GLRenderer;
class Window;

class WindowBackend {
public:
    // Opens the window and the renderer; an error when there is no display.
    static Result<std::unique_ptr<WindowBackend>> Open(int width, int height, bool fullscreen);
    ~WindowBackend();

    // Hands the renderer to the engine's render system (after the engine exists).
    void AttachToEngine();
    // Feeds this frame's events to the input system (F11 toggles full screen).
    void PumpEvents();
    // Shows the frame and waits for the target frame rate when vsync does not.
    void Present(double frameStartSeconds, int targetFrameRate);
    Status WriteScreenshot(const std::string& path);

private:
    WindowBackend() = default;
    // The renderer made with the window waits here until the engine exists.
    static void HoldRenderer(std::unique_ptr<GLRenderer> renderer);
    static void PassRendererToEngine();
    // Takes the renderer from the engine and drops it (before the context goes).
    static void DropRenderer();
    std::unique_ptr<Window> window_;
};

double MonotonicSeconds();
