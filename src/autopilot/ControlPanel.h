// The autopilot's fingers on the in-level interface: it holds and lets go
// of the on-screen pedals, steering buttons, forks buttons and tilt button,
// holds the steering wheel at a turn, and taps popup buttons, all through
// the interface toolkit as a touch would. A control that is not on screen
// (hidden, or not unlocked yet in the tutorial) cannot be pressed. Called
// once per physics step with what should be held.
#pragma once
#include <array>

#include "platform/engine/Ref.h"

class GameObject;
class UIManager;

class ControlPanel {
public:
    enum Control { Forward, Brake, Left, Right, Up, Down, kCount };

    explicit ControlPanel(UIManager& ui);

    // What to hold this step; anything not held is let go.
    void Hold(Control control, bool held);
    // Steering: -1 full left .. 1 full right, by the wheel or the buttons,
    // whichever the player's settings show.
    void Steer(float turn);
    void LetGoOfEverything();
    // A tap as a finger: pressed now, lifted (the click) at `Lift`.
    bool Press(GameObject* widget);
    void Lift();
    bool Shown(GameObject* widget) const;
    bool held(Control c) const { return held_[c]; }

private:
    GameObject* Widget(Control c) const;
    bool Pressed(Control c) const;

    Ref<UIManager> ui_;
    std::array<bool, kCount> held_{};
    Ref<GameObject> tapped_;
    bool wheelHeld_ = false;
    float buttonDuty_ = 0;
};
