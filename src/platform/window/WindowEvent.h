// Input and window events as plain data, free of SDL types. Positions are in
// drawable pixels with the origin at the bottom-left, as the engine's screen
// space is; touches are normalised to 0..1 with the same origin.
#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

enum class WindowEventType {
    KeyDown,
    KeyUp,
    TextInput,
    MouseButtonDown,
    MouseButtonUp,
    MouseMove,
    MouseWheel,
    FingerDown,
    FingerMove,
    FingerUp,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
    WindowResized,
    FocusGained,
    FocusLost,
    Quit,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;

    // Keys: the layout's key code and a stable name ("W", "Up", "Escape",
    // "Space", "F11"); repeat is set for auto-repeated presses.
    int32_t keycode = 0;
    std::string keyName;
    bool repeat = false;

    std::string text;  // TextInput, UTF-8

    // Mouse: 0 primary, 1 secondary, 2 middle, 3 and up the others.
    int mouseButton = 0;
    int clicks = 0;
    bool fromTouch = false;  // a mouse event the system made up from a touch
    Vector2 position;        // mouse: drawable pixels; finger: normalised
    Vector2 delta;           // movement since the last event, same units
    Vector2 wheel;           // notches; positive y scrolls up (away from the user)

    int64_t fingerId = 0;
    float pressure = 0;

    // Controllers: an id that stays the same while the pad is connected.
    int32_t controllerId = 0;
    std::string controllerName;  // ControllerAdded
    std::string button;          // "a", "b", "x", "y", "start", "dpup", ...
    std::string axis;            // "leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"
    float axisValue = 0;         // -1..1 (triggers 0..1) after the dead zone

    int width = 0, height = 0;  // WindowResized: the new drawable size
};
