// Player input as the game reads it: touches with phases and deltas, the
// mouse (its primary button also acts as a touch on the desktop), the
// "Mouse ScrollWheel" axis, keys by name and game-controller buttons, plus
// the screen's size and density. The window loop (or a test) feeds raw
// events; the input system turns them into this frame's state at the start
// of every frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;  // the primary mouse button standing in for a finger
};

// A raw event from the platform, in pixels with the origin bottom-left.
struct InputEvent {
    enum class Kind {
        FingerDown, FingerMove, FingerUp,
        MouseDown, MouseUp, MouseMove, MouseWheel,
        KeyDown, KeyUp,
        PadButtonDown, PadButtonUp, PadAxis,
        FocusGained, FocusLost, Resized, Quit,
    };
    Kind kind = Kind::MouseMove;
    int id = 0;          // finger id, mouse button (0 primary), or axis number
    Vector2 position;    // pointer position or new screen size
    float value = 0;     // wheel steps (positive away from the player) or axis value
    std::string name;    // key or controller button name ("W", "Up", "Escape", "A", "DPadLeft")
};

namespace Input {
int touchCount();
Touch GetTouch(int index);
const std::vector<Touch>& touches();

bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
// "Mouse ScrollWheel" (wheel steps this frame, 0.1 per step as engines
// usually scale it), "Horizontal" and "Vertical" (keys/left stick, -1..1).
float GetAxis(std::string_view name);

bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
// Controller buttons by name ("A", "B", "X", "Y", "Start", "LeftShoulder"...).
bool GetPadButton(std::string_view name);
bool GetPadButtonDown(std::string_view name);
float GetPadAxis(int axis);  // 0 left x, 1 left y, 2 right x, 3 right y, 4/5 triggers

// Feeding: the window loop queues events; tests queue events too. Queued
// events take effect at the next frame's input step.
void Queue(const InputEvent& event);
// Called once per frame by the engine's input system.
void BeginFrame();
void Reset();
}  // namespace Input

namespace Screen {
int width();
int height();
// Dots per inch; 0 when the platform does not know it.
float dpi();
bool fullScreen();
void SetSize(int width, int height);
void SetDpi(float dpi);
void SetFullScreen(bool fullScreen);
}  // namespace Screen
