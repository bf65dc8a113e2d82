// What the driver's hands do: the pedals, the steering and the fork lever.
// The forklift reads it and nothing else of the screen; the controls on
// screen fill it (see LevelEvents::readDriveInput) each time the forklift
// asks, so a press counts in the very next physics step.
#pragma once
#include <string_view>

struct DriveInput {
    bool forward = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    bool leftRightSlider = false;
    bool up = false;
    bool down = false;
    // How far the pedals are pushed, 0..1.
    float forwardSpeed = 0;
    float reverseSpeed = 0;
    // Steering by the wheel (its input -1..1) instead of the buttons.
    bool steeringWheel = false;
    float steeringWheelInput = 0;

    // A control by the name the screen's buttons use: "forward", "brake",
    // "left", "right", "leftRightSlider", "up", "down"; false for any other.
    bool Pressed(std::string_view id) const {
        if (id == "forward") return forward;
        if (id == "brake") return brake;
        if (id == "left") return left;
        if (id == "right") return right;
        if (id == "leftRightSlider") return leftRightSlider;
        if (id == "up") return up;
        if (id == "down") return down;
        return false;
    }
};
