// Turns SDL's events into WindowEvents: coordinates flipped to a bottom-left
// origin and scaled to drawable pixels, stable key names, controller axes
// with a dead zone (only changes are reported). Game controllers are opened
// when they are plugged in and closed when they go.
#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "platform/window/WindowEvent.h"

class SdlEventTranslator {
public:
    SdlEventTranslator() = default;
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;
    // Closes the controllers it opened.
    ~SdlEventTranslator();

    // Sticks resting within this much of the centre read as 0.
    static constexpr float kDeadZone = 0.15f;

    // The window's size in SDL's units and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The event for an SDL event, or nothing for events the game ignores.
    std::optional<WindowEvent> Translate(const SDL_Event& event);

    static std::string KeyName(SDL_Keycode keycode);
    // Raw stick value (-32768..32767) to -1..1 with the dead zone taken out.
    static float AxisValue(int16_t raw);
    static int MouseButtonIndex(uint8_t sdlButton);

private:
    Vector2 ToDrawable(float x, float y) const;
    std::optional<WindowEvent> TranslateWindow(const SDL_WindowEvent& event);
    std::optional<WindowEvent> TranslateController(const SDL_Event& event);
    std::optional<WindowEvent> TranslateAxis(const SDL_ControllerAxisEvent& event);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<std::pair<int32_t, int>, float> axes_;
    std::map<int32_t, SDL_GameController*> controllers_;
};
