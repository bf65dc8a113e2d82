/*
 * Drives the desktop window: it opens it with a GL renderer, turns its events into queued engine
 * input, and swaps and paces the frames. Open comes before the engine exists, so the renderer is
 * parked until AttachToEngine hands it to the render system. After that each frame calls
 * PumpEvents before the engine's step and Present after it.
 */
#include "app/WindowBackend.h"

#include <chrono>
#include <map>
#include <thread>

#include "platform/core/Log.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureLibrary.h"
#include "platform/window/Window.h"

namespace {

// A name missing from the table is passed on unchanged, so the button still reaches the input
// system under its original name.
std::string PadButtonName(const std::string& b) {
    static const std::map<std::string, std::string> names = {
        {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"start", "Start"}, {"back", "Back"},
        {"guide", "Guide"}, {"dpup", "DPadUp"}, {"dpdown", "DPadDown"}, {"dpleft", "DPadLeft"},
        {"dpright", "DPadRight"}, {"leftshoulder", "LeftShoulder"}, {"rightshoulder", "RightShoulder"},
        {"leftstick", "LeftStick"}, {"rightstick", "RightStick"}};
    auto it = names.find(b);
    return it == names.end() ? b : it->second;
}

// Returns -1 for an unknown axis, which PumpEvents takes as the sign to drop the event.
int PadAxisNumber(const std::string& a) {
    static const std::map<std::string, int> axes = {{"leftx", 0},       {"lefty", 1},         {"rightx", 2},
                                                    {"righty", 3},      {"triggerleft", 4},   {"triggerright", 5}};
    auto it = axes.find(a);
    return it == axes.end() ? -1 : it->second;
}
}  // namespace

double MonotonicSeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. Its origin is arbitrary, so
    // only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Result<std::unique_ptr<WindowBackend>> WindowBackend::Open(int width, int height, bool fullscreen) {
    // The window comes first because the renderer needs its GL context. If the renderer then
    // fails, the local window is closed on return.
    Result<std::unique_ptr<Window>> window = Window::Create("Forklift Warehouse", width, height, fullscreen);
    if (!window.ok()) return MakeError(window.error());
    Result<std::unique_ptr<GLRenderer>> renderer = GLRenderer::Create();
    if (!renderer.ok()) return MakeError("no usable OpenGL 3.3: " + renderer.error());
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ = std::move(*window);
    HoldRenderer(std::move(*renderer));
    // The drawable size is in pixels and can differ from the size asked for: on a high-density
    // screen 1280 x 720 may give 2560 x 1440. It replaces the size RunGame set from the options.
    Vector2Int size = backend->window_->drawableSize();
    Screen::SetSize(size.x, size.y);
    Screen::SetDpi(backend->window_->ScreenDpi());
    Screen::SetFullScreen(fullscreen);
    return backend;
}

WindowBackend::~WindowBackend() {
    // The renderer goes before the window that owns its context.
    DropRenderer();
}

void WindowBackend::AttachToEngine() {
    PassRendererToEngine();
    TextureLibrary icons({std::string(FORKLIFT_GENERATED_DIR) + "/textures"});
    // The icon is optional; if it is not found, the window just keeps the one it has.
    if (auto icon = icons.Find("app_icon"); icon.ok()) window_->SetIcon((*icon)->ToImage());
}

// In the switch, break leads on to Input::Queue, while continue goes to the next window event and
// queues nothing.
void WindowBackend::PumpEvents() {
    Vector2Int size = window_->drawableSize();
    for (const WindowEvent& e : window_->PollEvents()) {
        InputEvent in;
        using K = InputEvent::Kind;
        switch (e.type) {
            case WindowEventType::KeyDown:
                // Key repeats from the system are dropped, so a held key gives one KeyDown.
                if (e.repeat) continue;
                if (e.keyName == "F11") {
                    window_->ToggleFullscreen();
                    // Flips the engine's own flag along with the window; the two stay in step
                    // because Open set the flag to the window's starting mode.
                    Screen::SetFullScreen(!Screen::fullScreen());
                    continue;
                }
                in.kind = K::KeyDown;
                in.name = e.keyName;
                break;
            case WindowEventType::KeyUp:
                in.kind = K::KeyUp;
                in.name = e.keyName;
                break;
            case WindowEventType::MouseButtonDown:
            case WindowEventType::MouseButtonUp:
                if (e.fromTouch) continue;  // the finger events carry it
                in.kind = e.type == WindowEventType::MouseButtonDown ? K::MouseDown : K::MouseUp;
                in.id = e.mouseButton;
                in.position = e.position;
                break;
            case WindowEventType::MouseMove:
                // Mouse moves made from touches are dropped as well, or one finger would act as
                // both a finger and a mouse.
                if (e.fromTouch) continue;
                in.kind = K::MouseMove;
                in.position = e.position;
                break;
            case WindowEventType::MouseWheel:
                in.kind = K::MouseWheel;
                // Only vertical scrolling is passed on.
                in.value = e.wheel.y;
                break;
            case WindowEventType::FingerDown:
            case WindowEventType::FingerMove:
            case WindowEventType::FingerUp:
                in.kind = e.type == WindowEventType::FingerDown  ? K::FingerDown
                          : e.type == WindowEventType::FingerMove ? K::FingerMove
                                                                  : K::FingerUp;
                // Keeps the low 31 bits, so the id fits an int and is not negative: 0x80000005
                // becomes 5. Down, move and up of one finger map to the same id.
                in.id = static_cast<int>(e.fingerId & 0x7fffffff);
                // Finger positions come as fractions of the window, so 0.5 across a 1280 pixel
                // width becomes 640.
                in.position = {e.position.x * size.x, e.position.y * size.y};
                break;
            case WindowEventType::ControllerButtonDown:
            case WindowEventType::ControllerButtonUp:
                in.kind = e.type == WindowEventType::ControllerButtonDown ? K::PadButtonDown : K::PadButtonUp;
                in.name = PadButtonName(e.button);
                break;
            case WindowEventType::ControllerAxis:
                in.kind = K::PadAxis;
                in.id = PadAxisNumber(e.axis);
                in.value = e.axisValue;
                if (in.id < 0) continue;
                break;
            case WindowEventType::WindowResized:
                Screen::SetSize(e.width, e.height);
                in.kind = K::Resized;
                // A Resized event carries the new width and height in its position field.
                in.position = {static_cast<float>(e.width), static_cast<float>(e.height)};
                break;
            case WindowEventType::FocusGained: in.kind = K::FocusGained; break;
            case WindowEventType::FocusLost: in.kind = K::FocusLost; break;
            // Closing the window is only queued as input here; the run ends once the engine
            // reports a quit request.
            case WindowEventType::Quit: in.kind = K::Quit; break;
            default: continue;
        }
        Input::Queue(in);
    }
    if (RenderSystem* rs = RenderSystem::Get()) rs->SetFrameSize(size.x, size.y);
}

// Swaps first, then reports the time since the frame began, and sleeps last so that the pause is
// not taken for work. A rate of 0 or less means no sleep.
void WindowBackend::Present(double frameStartSeconds, int targetFrameRate) {
    window_->Swap();
    // The frame's own cost, before any wait: what the quality choice needs.
    if (RenderSystem* rs = RenderSystem::Get()) rs->ReportFrameTime(MonotonicSeconds() - frameStartSeconds);
    if (targetFrameRate > 0) {
        // Counted from this frame's start: at 60 per second a frame begun at 10.000 s is due to
        // end at 10.0167 s, so if it is done at 10.006 s it sleeps about 10.7 ms. A late frame
        // does not sleep, and later frames are not shortened to catch up.
        double next = frameStartSeconds + 1.0 / targetFrameRate;
        double now = MonotonicSeconds();
        if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    }
}
