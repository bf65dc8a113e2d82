// Keyboard and game controller on a desktop, fed into the same press flags
// as the on-screen controls: arrows or WASD drive and steer, R/F or
// PageUp/PageDown move the forks, T tilts back and G forward. On a
// controller the triggers are the pedals (how far they are pulled is the
// pedal slider), the left stick steers, the shoulder buttons move the forks
// and Y/X tilt. Only what these devices pressed is released by them, so a
// finger on the screen is never cut off.
#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIManager;

class DesktopControls : public Behaviour {
    COMPONENT(DesktopControls)
public:
    Ref<UIManager> _uiManager;
    // Stick travel that counts as a steering press in buttons mode.
    float stickDeadZone = 0.3f;
    // How fast held steering keys turn the steering wheel (input per second).
    float wheelTurnRate = 4.0f;

    void Start() override;
    void Update() override;

private:
    enum Control { Forward, Brake, Left, Right, Up, Down, kControlCount };
    void UpdatePresses(UIManager& ui);
    void UpdatePedalSliders(UIManager& ui);
    void UpdateWheel(UIManager& ui);
    void UpdateTilt(UIManager& ui);
    bool Held(Control c) const;

    std::array<bool, kControlCount> held_{};
    bool steeringWheelByKeys_ = false;
};
