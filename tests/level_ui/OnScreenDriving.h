// A level driven with the on-screen controls as a finger would: a pedal held
// while the wheel steers towards a heading, the fork buttons held until the
// forks are where they should be. Each frame goes through Step, so a test
// can measure something every frame.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "InterfaceFixture.h"
#include "forklift/Forklift_Controller.h"
#include "platform/engine/Transform.h"

class OnScreenDriving : public InterfaceFixture {
protected:
    const std::string kButtons = "\"UI Root/ForkliftControls/OnScreenButtons/";

    virtual void Step() { Frames(1); }

    Vector3 Position() const { return forklift->transform()->position(); }
    float Yaw() const { return forklift->transform()->eulerAngles().y; }

    // Holds a pedal until `done`, steering the wheel towards `heading`, then
    // lets go and waits `settleFrames` for the forklift to come to rest.
    bool Drive(bool forward, const std::function<bool()>& done, const std::function<float()>& heading,
               float pedal = 0.3f, int settleFrames = 60) {
        const std::string button = kButtons + "BottomRight/" + (forward ? "ForwardButton\"" : "ReverseButton\"");
        Run("press " + button);
        bool reached = false;
        for (int frame = 0; frame < 1200 && !reached; ++frame) {
            forward ? ui->SetForwardButtonSpeed(pedal) : ui->SetReverseButtonSpeed(pedal);
            const float error = std::remainder(heading() - Yaw(), 360.0f);
            const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
            ui->SetSteeringWheelInput(forward ? steer : -steer);
            Step();
            reached = done();
        }
        Run("release " + button);
        ui->SetSteeringWheelInput(0);
        for (int frame = 0; frame < settleFrames; ++frame) Step();
        return reached;
    }
    // Holds a fork button until `done`, then waits `settleFrames`.
    void Forks(const char* button, const std::function<bool()>& done, int settleFrames = 0) {
        Run("press " + kButtons + "BottomRight/" + button + "\"");
        for (int frame = 0; frame < 480 && !done(); ++frame) Step();
        Run("release " + kButtons + "BottomRight/" + button + "\"");
        for (int frame = 0; frame < settleFrames; ++frame) Step();
    }

    Forklift_Controller* forklift = nullptr;
};
