// The game's window with an OpenGL 3.3 core context (or OpenGL ES 3.0 where
// asked), made current on the calling thread. Without a display Create
// fails with an error and the game runs headless instead.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"
#include "platform/render/Image.h"
#include "platform/window/SdlEventTranslator.h"
#include "platform/window/WindowEvent.h"

struct WindowSettings {
    std::string title = "Forklift";
    int width = 1280, height = 720;  // in the desktop's units (points)
    bool fullscreen = false;         // borderless, at the desktop's resolution
    bool hidden = false;
    bool vsync = true;               // adaptive where the driver has it
    bool openGLES = false;           // an ES 3.0 context instead of desktop GL
};

class Window {
public:
    static Result<std::unique_ptr<Window>> Create(const std::string& title, int width, int height, bool fullscreen);
    static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The framebuffer's size in pixels (larger than the window's on high-DPI screens).
    Vector2Int drawableSize() const;
    Vector2Int windowSize() const;

    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen();
    void SetIcon(const Image& icon);
    void SetVSync(bool on);
    void SetTitle(const std::string& title);
    void Swap();

    // Everything that happened since the last call, oldest first.
    std::vector<WindowEvent> PollEvents();

    // Dots per inch of the window's display, 0 when the system does not say.
    float ScreenDpi() const;
    bool openGLES() const { return openGLES_; }

private:
    Window() = default;
    void UpdateSizes();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool openGLES_ = false;
    SdlEventTranslator translator_;
};
