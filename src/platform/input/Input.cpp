/*
 * Turns raw input events into a per-frame snapshot that the query functions read. Input::Queue
 * only stores an event; the engine's input step calls BeginFrame, which ages last frame's state,
 * applies the queue in order, then rebuilds the touch list from the finger records. Input queries
 * answer from that snapshot until the next BeginFrame or Reset. All state sits in one InputState,
 * shared with the Screen functions. The automation commands at the end feed the same queue, so
 * scripted input follows the same path as other events.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <set>

#include "platform/automation/Automation.h"
#include "platform/engine/Engine.h"

namespace {
// Working record behind a reported Touch. It outlives the event that ends it, because the Ended
// phase must be reported once before BeginFrame erases the record.
struct Finger {
    int id;
    Vector2 position;
    Vector2 lastReported;
    bool fromMouse;
    bool began;
    bool ended;
    bool moved;
    bool pendingEnd = false;  // lifted in the frame it went down: ends next frame
};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    // The transparent comparator std::less<> lets the queries look up a string_view without
    // building a std::string. The held set persists between frames, while the Down and Up sets
    // cover one frame only.
    std::set<std::string, std::less<>> keys, keysDown, keysUp;
    std::set<std::string, std::less<>> pad, padDown;
    std::map<int, float> padAxes;
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouse_pos;
    float wheel = 0;
    int width = 1280, height = 720;
    float dpi = 0;
    bool fullScreen = false;
};

// The state is built on the first call, so code running during static initialisation can already
// use it.
InputState& S() {
    static InputState state;
    return state;
}

// The mouse stands in for finger id -1 so it never collides with real fingers.
constexpr int kMouseFinger = -1;

// Skips lifted fingers that are still waiting to be reported or erased, so an id reused at once
// gets a fresh record. The pointer goes into the vector and is invalid after the next FingerDown
// that adds one.
Finger* FindFinger(int id) {
    for (Finger& f : S().fingers) {
        if (f.id == id && !f.ended && !f.pendingEnd) return &f;
    }
    return nullptr;
}

void FingerDown(int id, Vector2 pos, bool fromMouse) {
    // A repeated down for a finger still held is ignored, which keeps at most one live record per
    // id.
    if (FindFinger(id)) return;
    S().fingers.push_back({id, pos, pos, fromMouse, true, false, false});
}

void FingerMove(int id, Vector2 pos) {
    if (Finger* f = FindFinger(id)) {
        // Only the latest position is kept, so several moves within one frame merge into one
        // delta.
        f->position = pos;
        f->moved = true;
    }
}

void FingerUp(int id, Vector2 pos) {
    if (Finger* f = FindFinger(id)) {
        f->position = pos;
        f->ended = true;
    }
}

void Apply(const InputEvent& e) {
    InputState& s = S();
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown: FingerDown(e.id, e.position, false); break;
        case K::FingerMove: FingerMove(e.id, e.position); break;
        case K::FingerUp: FingerUp(e.id, e.position); break;
        case K::MouseDown:
            // The button arrays have three slots, so other button numbers change no button state,
            // though the pointer position below is still taken.
            if (e.id >= 0 && e.id < 3) {
                s.mouse[e.id] = true;
                s.mouseDown[e.id] = true;
            }
            s.mouse_pos = e.position;
            if (e.id == 0) FingerDown(kMouseFinger, e.position, true);
            break;
        case K::MouseUp:
            if (e.id >= 0 && e.id < 3) {
                s.mouse[e.id] = false;
                s.mouseUp[e.id] = true;
            }
            s.mouse_pos = e.position;
            if (e.id == 0) FingerUp(kMouseFinger, e.position);
            break;
        case K::MouseMove:
            s.mouse_pos = e.position;
            // Without the primary button held there is no mouse finger to move; hovering changes
            // only the mouse position.
            if (s.mouse[0]) FingerMove(kMouseFinger, e.position);
            break;
        // Steps add up within the frame: events of 1 and 2 leave 3, which GetAxis reports as 0.3.
        case K::MouseWheel: s.wheel += e.value; break;
        case K::KeyDown:
            // The held set is tested before the insert below, so repeated down events for a held
            // key count as one press.
            if (!s.keys.count(e.name)) s.keysDown.insert(e.name);
            s.keys.insert(e.name);
            break;
        case K::KeyUp:
            s.keys.erase(e.name);
            // A key pressed and released within one frame is in both keysDown and keysUp, yet
            // GetKey is already false; code that must catch quick presses has to ask GetKeyDown.
            s.keysUp.insert(e.name);
            break;
        case K::PadButtonDown:
            if (!s.pad.count(e.name)) s.padDown.insert(e.name);
            s.pad.insert(e.name);
            break;
        case K::PadButtonUp: s.pad.erase(e.name); break;
        case K::PadAxis: s.padAxes[e.id] = e.value; break;
        case K::Resized:
            s.width = static_cast<int>(e.position.x);
            s.height = static_cast<int>(e.position.y);
            break;
        case K::FocusGained:
            // Events can be applied while no engine exists, so the pointer is tested before use
            // here and in the two cases below.
            if (Engine* engine = Engine::TryGet()) engine->SetFocus(true);
            break;
        case K::FocusLost:
            if (Engine* engine = Engine::TryGet()) engine->SetFocus(false);
            break;
        case K::Quit:
            if (Engine* engine = Engine::TryGet()) engine->Quit();
            break;
    }
}

class InputSystem final : public EngineSystem {
public:
    void OnInput() override { Input::BeginFrame(); }
};

// Initialising this constant registers the module at program start; its value carries no
// information. Reset runs as the module is set up, so a new engine does not inherit held keys or
// queued events from an earlier one.
const bool kInstalled = [] {
    Engine::RegisterModule(10, [](Engine& e) {
        Input::Reset();
        e.AddSystem(std::make_unique<InputSystem>());
    });
    return true;
}();
}  // namespace

namespace Input {
void Queue(const InputEvent& event) { S().queue.push_back(event); }

void BeginFrame() {
    InputState& s = S();
    // Fingers that ended last frame are gone now; the rest start unchanged.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    // This must follow the erase above: a finger promoted from pendingEnd to ended here has to
    // survive this frame to report Ended, and is erased in the next.
    for (Finger& f : s.fingers) {
        f.began = false;
        f.moved = false;
        if (f.pendingEnd) {
            f.pendingEnd = false;
            f.ended = true;
        }
    }
    s.keysDown.clear();
    s.keysUp.clear();
    s.padDown.clear();
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    s.wheel = 0;

    std::vector<InputEvent> events;
    // The swap empties the queue before any event is applied. Anything queued during Apply waits
    // for the next frame and cannot disturb the loop.
    events.swap(s.queue);
    for (const InputEvent& e : events) Apply(e);

    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the last reported position, not the last event: reported at x 10, then
        // moved to 12 and 15, the finger gives a delta of 5.
        t.deltaPosition = f.began ? Vector2{} : f.position - f.lastReported;
        t.fromMouse = f.fromMouse;
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
        } else if (f.ended) {
            // Tested before Moved, so a finger that moved and lifted in one frame reports Ended
            // and still carries its last delta.
            t.phase = TouchPhase::Ended;
        } else if (f.moved && t.deltaPosition.sqrMagnitude() > 0) {
            // A finger that moved and came back to its reported position has no delta and counts
            // as Stationary.
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        f.lastReported = f.position;
        s.touches.push_back(t);
    }
    // A finger that went down and up within one frame reports Began now and
    // Ended in the next frame, so a quick tap is never lost.
    for (Finger& f : s.fingers) {
        if (f.began && f.ended) {
            // The touch list already holds Began at this point. Clearing ended stops the next
            // BeginFrame from erasing the finger before its Ended is reported.
            f.ended = false;
            f.pendingEnd = true;
        }
    }
}

void Reset() {
    InputState& s = S();
    // Screen size and density survive the reset; held keys, fingers and events not yet applied are
    // dropped.
    int w = s.width, h = s.height;
    float dpi = s.dpi;
    s = InputState{};
    s.width = w;
    s.height = h;
    s.dpi = dpi;
}

int touchCount() { return static_cast<int>(S().touches.size()); }
Touch GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch, which has finger id 0 and phase Began and so
    // looks like a real one. Check touchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
// The list is rebuilt in place by each BeginFrame, so copy what must last longer than the frame.
const std::vector<Touch>& touches() { return S().touches; }

bool GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b]; }
bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector2 mousePosition() { return S().mouse_pos; }

float GetAxis(std::string_view name) {
    InputState& s = S();
    if (name == "Mouse ScrollWheel") return s.wheel * 0.1f;
    auto key = [&](const char* k) { return s.keys.count(k) > 0 ? 1.0f : 0.0f; };
    if (name == "Horizontal") {
        // Opposite keys cancel out. Keys and stick are added and then clamped: D with the stick at
        // 0.5 makes 1.5 and returns 1.
        float v = key("D") + key("Right") - key("A") - key("Left");
        // The count test keeps operator[] from adding an entry for an axis that has never
        // reported.
        float stick = s.padAxes.count(0) ? s.padAxes[0] : 0.0f;
        return std::clamp(v + stick, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        float v = key("W") + key("Up") - key("S") - key("Down");
        // The raw axis is negated, so a stick value of -1 reads the same as holding W.
        float stick = s.padAxes.count(1) ? -s.padAxes[1] : 0.0f;
        return std::clamp(v + stick, -1.0f, 1.0f);
    }
    return 0.0f;
}

bool GetKey(std::string_view name) { return S().keys.count(name) > 0; }
bool GetKeyDown(std::string_view name) { return S().keysDown.count(name) > 0; }
bool GetKeyUp(std::string_view name) { return S().keysUp.count(name) > 0; }
bool GetPadButton(std::string_view name) { return S().pad.count(name) > 0; }
bool GetPadButtonDown(std::string_view name) { return S().padDown.count(name) > 0; }
float GetPadAxis(int axis) {
    auto it = S().padAxes.find(axis);
    return it == S().padAxes.end() ? 0.0f : it->second;
}
}  // namespace Input

namespace Screen {
int width() { return S().width; }
int height() { return S().height; }
float dpi() { return S().dpi; }
bool fullScreen() { return S().fullScreen; }
void SetSize(int w, int h) {
    // At least one pixel each way, so a size set here never makes a division by width or height a
    // division by zero.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
void SetDpi(float d) { S().dpi = d; }
void SetFullScreen(bool f) { S().fullScreen = f; }
}  // namespace Screen

namespace {
// Automation commands that feed raw input, so scripted runs can drive with
// the keyboard or tap the screen:
//   key W down | key W up
//   mouse down X Y [button] | mouse up X Y [button] | mouse move X Y
//   wheel STEPS
//   finger down ID X Y | finger move ID X Y | finger up ID X Y
// Finger ids and buttons are small numbers; anything else is a typing error
// (and a cast of it to int would be undefined).
Result<int> SmallWhole(CommandArgs& args, const char* what) {
    Result<double> n = args.Number(what);
    if (!n.ok()) return MakeError(n.error());
    // 2.5 fails the floor test, and so does NaN, which is unequal even to itself. Infinity passes
    // that test but fails the size limit. Negative whole numbers are accepted.
    if (*n != std::floor(*n) || std::fabs(*n) > 1e6) {
        return MakeError(std::string(what) + " needs a whole number up to a million, got " + std::to_string(*n));
    }
    return static_cast<int>(*n);
}

// Shared by the mouse and finger commands, which differ in where the number goes: a finger id is
// required before the coordinates, a mouse button is optional after them.
Result<Json> InputCommand(InputEvent::Kind down, InputEvent::Kind up, InputEvent::Kind move, CommandArgs& args,
                          bool hasId) {
    Result<std::string> phase = args.Word("down, up or move");
    if (!phase.ok()) return MakeError(phase.error());
    InputEvent e;
    if (*phase == "down") {
        e.kind = down;
    } else if (*phase == "up") {
        e.kind = up;
    } else if (*phase == "move") {
        e.kind = move;
    } else {
        return MakeError("expected down, up or move, got '" + *phase + "'");
    }
    if (hasId) {
        Result<int> id = SmallWhole(args, "finger id");
        if (!id.ok()) return MakeError(id.error());
        e.id = *id;
    }
    Result<double> x = args.Number("x"), y = args.Number("y");
    if (!x.ok()) return MakeError(x.error());
    if (!y.ok()) return MakeError(y.error());
    e.position = {static_cast<float>(*x), static_cast<float>(*y)};
    // Without this argument the id stays 0, the primary button, which also acts as a touch.
    if (!hasId && !args.empty()) {
        Result<int> button = SmallWhole(args, "button");
        if (!button.ok()) return MakeError(button.error());
        e.id = *button;
    }
    // The command returns before the event has any effect; a script sees the result only after the
    // next BeginFrame.
    Input::Queue(e);
    return Json(nullptr);
}

const bool kCommands = [] {
    using K = InputEvent::Kind;
    // The lambda needs its explicit return type because its branches return both errors and Json.
    Automation::RegisterCommand("key", [](Automation&, CommandArgs& args) -> Result<Json> {
        Result<std::string> name = args.Word("key name");
        if (!name.ok()) return MakeError(name.error());
        Result<std::string> phase = args.Word("down or up");
        if (!phase.ok()) return MakeError(phase.error());
        if (*phase != "down" && *phase != "up") return MakeError("expected down or up, got '" + *phase + "'");
        InputEvent e;
        e.kind = *phase == "down" ? K::KeyDown : K::KeyUp;
        e.name = *name;
        Input::Queue(e);
        return Json(nullptr);
    });
    Automation::RegisterCommand("mouse", [](Automation&, CommandArgs& args) {
        return InputCommand(K::MouseDown, K::MouseUp, K::MouseMove, args, false);
    });
    Automation::RegisterCommand("finger", [](Automation&, CommandArgs& args) {
        return InputCommand(K::FingerDown, K::FingerUp, K::FingerMove, args, true);
    });
    Automation::RegisterCommand("wheel", [](Automation&, CommandArgs& args) -> Result<Json> {
        Result<double> steps = args.Number("wheel steps");
        if (!steps.ok()) return MakeError(steps.error());
        InputEvent e;
        e.kind = K::MouseWheel;
        e.value = static_cast<float>(*steps);
        Input::Queue(e);
        return Json(nullptr);
    });
    return true;
}();
}  // namespace
