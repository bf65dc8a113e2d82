// What the page's events mean to the game, apart from the browser itself:
// key names by their place on the keyboard (the desktop's names), a point
// on the canvas in drawing-buffer pixels, the mouse's buttons and the
// wheel's notches. The browser's window backend feeds these its events.
#pragma once
#include <cctype>
#include <string>

#include "platform/math/Vector.h"

namespace page_input {

// The desktop's name of the key at KeyboardEvent.code.
inline std::string KeyName(const std::string& code) {
    struct CodeName {
        const char* code;
        const char* name;
    };
    static const CodeName kCodes[] = {
        {"ArrowUp", "Up"},          {"ArrowDown", "Down"},          {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},    {"Escape", "Escape"},           {"Space", "Space"},
        {"Enter", "Return"},        {"NumpadEnter", "Enter"},       {"Tab", "Tab"},
        {"Backspace", "Backspace"}, {"Delete", "Delete"},           {"Insert", "Insert"},
        {"Home", "Home"},           {"End", "End"},                 {"PageUp", "PageUp"},
        {"PageDown", "PageDown"},   {"ShiftLeft", "LeftShift"},     {"ShiftRight", "RightShift"},
        {"ControlLeft", "LeftControl"}, {"ControlRight", "RightControl"}, {"AltLeft", "LeftAlt"},
        {"AltRight", "RightAlt"},   {"BrowserBack", "Back"},
    };
    for (const CodeName& c : kCodes)
        if (code == c.code) return c.name;
    if (code.size() == 4 && code.rfind("Key", 0) == 0) return code.substr(3);
    if (code.size() == 6 && code.rfind("Digit", 0) == 0) return code.substr(5);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && std::isdigit(static_cast<unsigned char>(code[1])))
        return code;
    return code.empty() ? "Unknown" : code;
}

// Keys that would scroll the page or move the focus away stop at the game.
inline bool KeepsFromPage(const std::string& name) {
    return name == "Up" || name == "Down" || name == "Left" || name == "Right" || name == "Space" || name == "Tab" ||
           name == "Backspace";
}

// A point on the canvas in CSS pixels from its top left, as the engine
// sees it: drawing-buffer pixels from the bottom left.
inline Vector2 ToPixels(double x, double y, double cssWidth, double cssHeight, Vector2Int pixels) {
    const double sx = pixels.x / cssWidth, sy = pixels.y / cssHeight;
    return {static_cast<float>(x * sx), static_cast<float>(pixels.y - y * sy)};
}

// The page numbers its buttons left, middle, right; the engine left, right, middle.
inline int MouseButton(int pageButton) { return pageButton == 2 ? 1 : pageButton == 1 ? 2 : pageButton; }

// The wheel in notches, up positive: one notch scrolls about a hundred
// pixels, three lines or one page.
inline float WheelNotches(int deltaMode, double deltaY) {
    constexpr int kPixels = 0, kLines = 1;
    const double steps = deltaMode == kPixels ? deltaY / 100.0 : deltaMode == kLines ? deltaY / 3.0 : deltaY;
    return static_cast<float>(-steps);
}

}  // namespace page_input
