/*
 * Creates the SDL window and its GL context, and feeds SDL's event queue through the translator.
 * Create starts the subsystems, rejects invisible drivers, sets the context attributes, then makes
 * the window and the context in that order; a failure along the way returns an error and undoes
 * what was done. The translator works from cached sizes, so UpdateSizes runs after creation, after
 * a fullscreen switch and on each size change.
 */
#include "platform/window/Window.h"

#include "platform/core/Log.h"

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Must run before SDL_CreateWindow, since SDL chooses the window's pixel format from these
// attributes. The reset clears whatever an earlier window asked for.
void RequestContext(bool openGLES) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGLES ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGLES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}
// SDL falls back to drivers that show nothing when no display answers; a
// window there would be a game nobody sees, so only take them on request
// (SDL_VIDEODRIVER=offscreen).
std::string InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy" && name != "evdev") return {};
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // An empty result means the driver is acceptable. With "offscreen" running and SDL_VIDEODRIVER
    // unset the name comes back, and Create fails with it in the message.
    return requested && name == requested ? std::string() : name;
}
}  // namespace

// The settings not passed here keep their defaults: visible, with vsync, on desktop GL.
Result<std::unique_ptr<Window>> Window::Create(const std::string& title, int width, int height, bool fullscreen) {
    WindowSettings settings;
    settings.title = title;
    settings.width = width;
    settings.height = height;
    settings.fullscreen = fullscreen;
    return Create(settings);
}

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return MakeError(std::string("window \"") + settings.title + "\": no display (" + SDL_GetError() + ")");
    if (const std::string fallback = InvisibleDriver(); !fallback.empty()) {
        // No Window exists yet to quit the subsystems in its destructor, so this path does it by
        // hand.
        SDL_QuitSubSystem(kSubsystems);
        return MakeError("window \"" + settings.title + "\": no display (SDL has only its " + fallback + " driver)");
    }
    // From here the window owns the subsystems and quits them when it goes.
    std::unique_ptr<Window> window(new Window());
    RequestContext(settings.openGLES);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->window_) {
        return MakeError("window \"" + settings.title + "\": cannot be created (" + SDL_GetError() + ")");
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        const std::string reason = SDL_GetError();
        return MakeError("window \"" + settings.title + "\": no OpenGL " + (settings.openGLES ? "ES 3.0" : "3.3") +
                         " context (" + reason + ")");
    }
    window->fullscreen_ = settings.fullscreen;
    window->openGLES_ = settings.openGLES;
    // The swap interval belongs to the current context, so this has to follow the context's
    // creation.
    window->SetVSync(settings.vsync);
    window->UpdateSizes();
    return window;
}

// Also runs for a half-built window when Create fails, hence the null checks. The context goes
// before the window it draws to.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

Vector2Int Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::UpdateSizes() {
    const Vector2Int points = windowSize(), pixels = drawableSize();
    translator_.SetSizes(points.x, points.y, pixels.x, pixels.y);
}

void Window::ToggleFullscreen() {
    const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0) {
        Debug::LogWarning(std::string("Fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // The flag flips only once SDL has agreed, so after a failure it still matches the screen and
    // the next call tries the same switch again.
    fullscreen_ = !fullscreen_;
    UpdateSizes();
}

void Window::SetIcon(const Image& icon) {
    if (icon.empty()) return;
    // The surface borrows the icon's pixels without copying them, with rows of width * 4 bytes.
    // SDL makes its own copy for the window, so the surface can be freed straight away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.pixels().data()), icon.width(), icon.height(), 32, icon.width() * 4,
        SDL_PIXELFORMAT_ABGR8888);  // bytes R, G, B, A in memory on little-endian machines
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::SetVSync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Interval -1 asks for adaptive sync, where a late frame is shown at once instead of waiting
    // for the next refresh. SDL returns nonzero where that is unsupported, and plain vsync is
    // used.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The sizes are refreshed before translating, because the WindowResized event is filled
        // from them and later mouse events in the queue are scaled by them.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
        if (std::optional<WindowEvent> translated = translator_.Translate(event)) events.push_back(*translated);
    }
    return events;
}

float Window::ScreenDpi() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0;
    // A negative index means SDL could not tell the display; that, a failed query and a
    // non-positive value all read as 0.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0;
    return dpi > 0 ? dpi : 0;
}
