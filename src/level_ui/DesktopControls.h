// Keyboard and game controller on a desktop. They press and release the
// same on-screen controls a finger does (so a hidden or locked control is
// as unreachable by key as by touch): arrows or WASD drive and steer, R/F or
// PageUp/PageDown move the forks, T tilts back and G forward, C changes the
// camera view, Q/E turn the camera, V switches the forks camera, Escape or P
// pause and resume (Escape first answers a popup's back or close button, and
// Enter or Space its main button, through the interface toolkit). In steering-wheel mode the steering keys turn the
// on-screen wheel. On a controller the triggers are the pedals (how far
// they are pulled is the pedal travel), the left stick steers, the shoulder
// buttons move the forks, Y/X tilt, B changes the view and Start pauses.
#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIManager;
class UIWidget;

class DesktopControls : public Behaviour {
    COMPONENT(DesktopControls)
public:
    Ref<UIManager> _uiManager;
    // Stick travel that counts as a steering press in buttons mode.
    float stickDeadZone = 0.3f;
    // How fast held steering keys turn the steering wheel (input per second).
    float wheelTurnRate = 4.0f;
    // Buttons the single-press keys tap.
    Ref<GameObject> tiltBackButton, tiltForwardButton, cameraViewButton, cameraLeftButton, cameraRightButton;
    Ref<GameObject> forksCameraKeyButton, pauseButton, resumeButton;

    void Start() override;
    void Update() override;

    // Presses (or releases) a control's widget as a finger would; false when
    // it is not on screen.
    static bool Press(GameObject* control);
    static void Release(GameObject* control);
    static bool Tap(GameObject* control);

private:
    enum Control { Forward, Brake, Left, Right, Up, Down, kControlCount };
    void UpdatePresses(UIManager& ui);
    void UpdatePedalSliders(UIManager& ui);
    void UpdateWheel(UIManager& ui);
    void UpdateTaps(UIManager& ui);
    bool Held(Control c) const;
    GameObject* Widget(UIManager& ui, Control c) const;

    std::array<bool, kControlCount> held_{};
    std::array<Ref<GameObject>, kControlCount> pressed_{};
    bool wheelByKeys_ = false;
};
