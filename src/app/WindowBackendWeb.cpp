// The browser's side of the run loop: a WebGL 2 context on the page's
// canvas, the page's keyboard, mouse and touch events turned into the
// engine's input. The browser shows the frame when the animation-frame
// callback returns, so presenting only reports the frame's cost.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/WindowBackend.h"
#include "platform/core/Log.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/web/PageInput.h"

// The browser's window is the page's canvas: there is nothing to own.
class Window {};

namespace {
constexpr const char* kCanvas = "#canvas";

std::vector<InputEvent> g_events;
Vector2Int g_pixels{1, 1};  // the canvas's drawing buffer
double g_cssWidth = 1, g_cssHeight = 1;

// The drawing buffer follows the canvas's size on the page times the
// device-pixel ratio, so a phone draws at its screen's own resolution.
void FitCanvas() {
    emscripten_get_element_css_size(kCanvas, &g_cssWidth, &g_cssHeight);
    g_cssWidth = std::max(1.0, g_cssWidth);
    g_cssHeight = std::max(1.0, g_cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(g_cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(g_cssHeight * ratio)));
    if (w == g_pixels.x && h == g_pixels.y) return;
    g_pixels = {w, h};
    emscripten_set_canvas_element_size(kCanvas, w, h);
    Screen::SetSize(w, h);
    Screen::SetDpi(static_cast<float>(96.0 * ratio));
    InputEvent resized;
    resized.kind = InputEvent::Kind::Resized;
    resized.position = {static_cast<float>(w), static_cast<float>(h)};
    g_events.push_back(resized);
}

Vector2 ToPixels(double x, double y) { return page_input::ToPixels(x, y, g_cssWidth, g_cssHeight, g_pixels); }

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const std::string name = page_input::KeyName(e->code);
    if (e->repeat) return page_input::KeepsFromPage(name);
    InputEvent in;
    in.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    in.name = name;
    g_events.push_back(in);
    return page_input::KeepsFromPage(name);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    InputEvent in;
    in.position = ToPixels(e->targetX, e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: in.kind = InputEvent::Kind::MouseDown; break;
        case EMSCRIPTEN_EVENT_MOUSEUP: in.kind = InputEvent::Kind::MouseUp; break;
        default: in.kind = InputEvent::Kind::MouseMove; break;
    }
    in.id = page_input::MouseButton(e->button);
    g_events.push_back(in);
    return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    InputEvent in;
    in.kind = InputEvent::Kind::MouseWheel;
    in.value = page_input::WheelNotches(static_cast<int>(e->deltaMode), e->deltaY);
    g_events.push_back(in);
    return EM_TRUE;
}

// Every finger that changed becomes its own event; returning true keeps
// the browser from making mouse clicks of them or scrolling the page.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        InputEvent in;
        in.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? InputEvent::Kind::FingerDown
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Kind::FingerMove
                                                       : InputEvent::Kind::FingerUp;
        in.id = static_cast<int>(t.identifier & 0x7fffffff);
        in.position = ToPixels(t.targetX, t.targetY);
        g_events.push_back(in);
    }
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    FitCanvas();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    InputEvent in;
    in.kind = e->hidden ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusGained;
    g_events.push_back(in);
    return EM_FALSE;
}

EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent* e, void*) {
    Screen::SetFullScreen(e->isFullscreen);
    FitCanvas();
    return EM_FALSE;
}

void ListenToPage() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_resize_callback(window, nullptr, EM_TRUE, OnResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnFullscreen);
}
}  // namespace

double MonotonicSeconds() { return emscripten_get_now() / 1000.0; }

// The window's size is the canvas's on the page: the requested size and
// full screen (which only a tap on the page may ask for) are left to it.
Result<std::unique_ptr<WindowBackend>> WindowBackend::Open(int, int, bool) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // Kept so that a picture of the page (a screenshot, a test) shows the frame.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return MakeError("the browser gives no WebGL 2 context");
    emscripten_webgl_make_context_current(context);
    Result<std::unique_ptr<GLRenderer>> renderer = GLRenderer::Create(true);
    if (!renderer.ok()) return MakeError("WebGL 2 cannot run the renderer: " + renderer.error());
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    HoldRenderer(std::move(*renderer));
    g_pixels = {0, 0};
    FitCanvas();
    g_events.clear();
    ListenToPage();
    return backend;
}

WindowBackend::~WindowBackend() {
    DropRenderer();
}

void WindowBackend::AttachToEngine() {
    PassRendererToEngine();
}

void WindowBackend::PumpEvents() {
    FitCanvas();
    std::vector<InputEvent> events;
    events.swap(g_events);
    for (const InputEvent& e : events) Input::Queue(e);
    if (RenderSystem* rs = RenderSystem::Get()) rs->SetFrameSize(g_pixels.x, g_pixels.y);
}

void WindowBackend::Present(double frameStartSeconds, int) {
    if (RenderSystem* rs = RenderSystem::Get()) rs->ReportFrameTime(MonotonicSeconds() - frameStartSeconds);
}
