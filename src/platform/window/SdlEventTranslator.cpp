/*
 * Turns one SDL event at a time into at most one WindowEvent. Translate handles keys, text, mouse,
 * touch and quit itself, passes window events to TranslateWindow and leaves the rest to
 * TranslateController, which hands stick and trigger motion to TranslateAxis. The sizes last given
 * to SetSizes scale mouse positions and fill in resize events, so they must be current before an
 * event is translated. Open controllers and their last axis values are kept between events under
 * SDL's instance id.
 */
#include "platform/window/SdlEventTranslator.h"

#include <cmath>

namespace {
struct NamedKey {
    SDL_Keycode code;
    const char* name;
};

// Names that stay the same whatever SDL's version or the keyboard layout.
const NamedKey kNamedKeys[] = {
    {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},         {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},    {SDLK_ESCAPE, "Escape"},     {SDLK_SPACE, "Space"},
    {SDLK_RETURN, "Return"},  {SDLK_KP_ENTER, "Enter"},    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"}, {SDLK_DELETE, "Delete"}, {SDLK_INSERT, "Insert"},
    {SDLK_HOME, "Home"},      {SDLK_END, "End"},           {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"}, {SDLK_LSHIFT, "LeftShift"}, {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"}, {SDLK_RCTRL, "RightControl"}, {SDLK_LALT, "LeftAlt"},
    {SDLK_RALT, "RightAlt"},  {SDLK_AC_BACK, "Back"},
};

// Fields the caller does not fill keep WindowEvent's defaults, so a reader should look only at
// those that belong to the type.
WindowEvent Make(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    return e;
}
}  // namespace

SdlEventTranslator::~SdlEventTranslator() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// Sizes are held at 1 or more because ToDrawable divides by the window's size, and a window may
// report 0.
void SdlEventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

// The table is searched first, then the letter, digit and function key ranges, and SDL's own name
// comes last.
std::string SdlEventTranslator::KeyName(SDL_Keycode keycode) {
    for (const NamedKey& key : kNamedKeys)
        if (key.code == keycode) return key.name;
    // SDL's letter keycodes are the lower-case ASCII codes, so SDLK_w gives "W" whether or not
    // Shift is held.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return std::string(1, static_cast<char>('A' + (keycode - SDLK_a)));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return std::string(1, static_cast<char>(keycode));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return "F" + std::to_string(keycode - SDLK_F1 + 1);
    const char* name = SDL_GetKeyName(keycode);
    // SDL returns an empty string for a key it has no name for.
    return name && *name ? name : "Unknown";
}

float SdlEventTranslator::AxisValue(int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
    const float v = std::max(-1.0f, raw / 32767.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= kDeadZone) return 0;
    // Rescales what lies beyond the dead zone so the value grows from 0 at its edge instead of
    // jumping to 0.15. Raw 16384 is about 0.5 and becomes (0.5 - 0.15) / 0.85, about 0.41; full
    // deflection still gives 1. The sign is put back last.
    return std::copysign((magnitude - kDeadZone) / (1 - kDeadZone), v);
}

int SdlEventTranslator::MouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // SDL counts buttons from 1 with the middle one second, so only the side buttons follow a
        // plain shift: SDL's button 4 becomes 3.
        default: return sdlButton - 1;
    }
}

// SDL measures from the top left, so y is scaled first and then taken from the drawable height.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
Vector2 SdlEventTranslator::ToDrawable(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    const float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {x * sx, drawableHeight_ - y * sy};
}

std::optional<WindowEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Make(WindowEventType::Quit);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowEvent e = Make(event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp);
            e.keycode = event.key.keysym.sym;
            e.keyName = KeyName(event.key.keysym.sym);
            e.repeat = event.key.repeat != 0;
            return e;
        }
        case SDL_TEXTINPUT: {
            WindowEvent e = Make(WindowEventType::TextInput);
            e.text = event.text.text;
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            WindowEvent e = Make(down ? WindowEventType::MouseButtonDown : WindowEventType::MouseButtonUp);
            e.mouseButton = MouseButtonIndex(event.button.button);
            e.clicks = event.button.clicks;
            // SDL can report one touch both as a finger event and as a made-up mouse event; this
            // flag lets the game tell the copy from a real mouse.
            e.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            e.position = ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return e;
        }
        case SDL_MOUSEMOTION: {
            WindowEvent e = Make(WindowEventType::MouseMove);
            e.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            e.position = ToDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // A movement must be scaled and flipped but not shifted. Subtracting the converted
            // origin removes the drawable height that ToDrawable adds, so at a scale of 2 a yrel
            // of 5 becomes -10.
            const Vector2 origin = ToDrawable(0, 0);
            e.delta = ToDrawable(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)) - origin;
            return e;
        }
        case SDL_MOUSEWHEEL: {
            WindowEvent e = Make(WindowEventType::MouseWheel);
            // With a flipped wheel SDL reports the opposite sign, so it is turned back to keep
            // positive y as up.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.wheel = Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const WindowEventType type = event.type == SDL_FINGERDOWN   ? WindowEventType::FingerDown
                                         : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                                      : WindowEventType::FingerMove;
            WindowEvent e = Make(type);
            e.fingerId = event.tfinger.fingerId;
            // Touches arrive already normalised, so only y is flipped and the window's sizes play
            // no part.
            e.position = {event.tfinger.x, 1.0f - event.tfinger.y};
            e.delta = {event.tfinger.dx, -event.tfinger.dy};
            e.pressure = event.tfinger.pressure;
            return e;
        }
        case SDL_WINDOWEVENT:
            return TranslateWindow(event.window);
        default:
            return TranslateController(event);
    }
}

std::optional<WindowEvent> SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            WindowEvent e = Make(WindowEventType::WindowResized);
            // The size comes from the last SetSizes call, not from the SDL event, whose numbers
            // are in window units.
            e.width = drawableWidth_;
            e.height = drawableHeight_;
            return e;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Make(WindowEventType::FocusGained);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Make(WindowEventType::FocusLost);
        default:
            return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::TranslateController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event "which" is a device index, good only for opening. The other
            // controller events carry the instance id, so that id is looked up here and used as
            // the key.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return std::nullopt;
            WindowEvent e = Make(WindowEventType::ControllerAdded);
            e.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts repeated opens of one pad, so the extra open is given back and the one
            // held in the map stays valid.
            if (controllers_.count(e.controllerId)) {
                SDL_GameControllerClose(controller);  // already open: SDL reports some pads twice
                return std::nullopt;
            }
            controllers_[e.controllerId] = controller;
            const char* name = SDL_GameControllerName(controller);
            e.controllerName = name ? name : "";
            return e;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            WindowEvent e = Make(WindowEventType::ControllerRemoved);
            e.controllerId = event.cdevice.which;
            if (auto it = controllers_.find(e.controllerId); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // Drops the pad's remembered axis values. The keys are pairs of id and axis, so each
            // entry's id is compared; erase returns the next iterator, which keeps the loop valid.
            for (auto it = axes_.begin(); it != axes_.end();)
                it = it->first.first == e.controllerId ? axes_.erase(it) : std::next(it);
            // The event is reported even if the pad was not in the map.
            return e;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            WindowEvent e = Make(down ? WindowEventType::ControllerButtonDown : WindowEventType::ControllerButtonUp);
            e.controllerId = event.cbutton.which;
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            e.button = name ? name : "";
            return e;
        }
        case SDL_CONTROLLERAXISMOTION:
            return TranslateAxis(event.caxis);
        default:
            return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::TranslateAxis(const SDL_ControllerAxisEvent& event) {
    const float value = AxisValue(event.value);
    // An axis seen for the first time starts at 0, so a stick reporting from inside the dead zone
    // produces no event. Leaving the dead zone does, and so does the return to 0.
    float& last = axes_[{event.which, event.axis}];
    if (value == last) return std::nullopt;
    last = value;
    WindowEvent e = Make(WindowEventType::ControllerAxis);
    e.controllerId = event.which;
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.axis));
    e.axis = name ? name : "";
    // The vertical stick axes keep SDL's sign, positive downwards, unlike positions and movements,
    // which are flipped.
    e.axisValue = value;
    return e;
}
