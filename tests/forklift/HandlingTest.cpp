// How the forklift answers the keys and buttons, measured on the real
// physics: how soon a turn starts and ends, what a short tap of the pedal
// does, and how speed builds forwards and backwards with a pallet on the
// forks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ForkliftFixture.h"

namespace {
class HandlingTest : public ForkliftFixture {
protected:
    // Degrees per second, positive turning left (anticlockwise from above).
    float YawRate() const { return -rb()->angularVelocity().y * 57.29578f; }
    float Heading() const {
        const Vector3 f = body()->forward();
        return -std::atan2(f.x, f.z) * 57.29578f;
    }

    void Drive(const char* pedal, float seconds) {
        Hold(pedal, true);
        for (int i = 0; i < std::lround(seconds / kStep); ++i) {
            ui->SetForwardButtonSpeed(1);
            ui->SetReverseButtonSpeed(1);
            Steps(1);
        }
    }

    // Drives into the yard's pallet and lifts it 0.4 m.
    void PickUpThePallet() {
        DriveIntoThePallet();
        Hold("up", true);
        for (int i = 0; i < 300 && fc->_forksTargetPosition < 0.4f; ++i) Steps(1);
        Hold("up", false);
        StepSeconds(1);
        ASSERT_GT(pallet()->position().y, 0.2f) << "the pallet is not on the forks";
    }

    // Speed gained in the first half second from a standstill, m/s².
    float Acceleration(const char* pedal) {
        Drive(pedal, 0.5f);
        const float a = std::fabs(ForwardSpeed()) / 0.5f;
        Hold(pedal, false);
        return a;
    }
};

// How soon a turn starts and ends. The steering wheel answers within a
// quarter of a second and stops turning soon after it is let go; the
// buttons ease the wheels towards their angle over about a second.
TEST_F(HandlingTest, TurnsStartAndEndCloseToThePressAndTheReleaseOfTheWheel) {
    struct Mode {
        const char* name;
        bool wheel;
        double toNinety, toTenth;
        float runOn;
    };
    for (const Mode mode : {Mode{"wheel", true, 0.3, 0.35, 8}, Mode{"buttons", false, 1.2, 1.3, 30}}) {
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(type);
            SCOPED_TRACE(mode.name);
            LoadYard(type);
            if (mode.wheel) ui->SetWheelSteering();
            GameObject::Find("Pallet")->SetActive(false);
            Drive("forward", 2);
            auto steer = [&](bool on) {
                if (mode.wheel) {
                    ui->SetSteeringWheelInput(on ? -1.0f : 0.0f);
                } else {
                    Hold("left", on);
                }
            };
            steer(true);
            float rates[100];
            for (float& r : rates) {
                Drive("forward", kStep);
                r = YawRate();
            }
            const float held = rates[99];
            const float headingAtRelease = Heading();
            int toNinety = 0;
            while (toNinety < 99 && rates[toNinety] < 0.9f * held) ++toNinety;
            steer(false);
            int toTenth = 0;
            for (; toTenth < 150 && YawRate() > 0.1f * held; ++toTenth) Drive("forward", kStep);
            Drive("forward", 2);
            const float runOn = Heading() - headingAtRelease;
            std::printf("type %d, %s: turning %.0f deg/s, 90%% after %.2f s, under 10%% %.2f s after the release, "
                        "%.1f degrees more after it\n",
                        type, mode.name, held, toNinety * kStep, toTenth * kStep, runOn);
            EXPECT_GT(held, 25.0f);
            EXPECT_LE(toNinety * kStep, mode.toNinety);
            EXPECT_LE(toTenth * kStep, mode.toTenth);
            EXPECT_LT(runOn, mode.runOn);
            Hold("forward", false);
        }
    }
}

// A short tap of the pedal moves the forklift: enough to creep up to a
// pallet, not enough to lurch.
TEST_F(HandlingTest, AShortTapMovesTheForkliftALittle) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        LoadYard(type);
        StepSeconds(2);
        const Vector3 start = body()->position();
        Drive("forward", 0.15f);
        Hold("forward", false);
        StepSeconds(2);
        const float moved = (body()->position() - start).magnitude();
        std::printf("type %d: a tap of 0.15 s moves it %.3f m\n", type, moved);
        EXPECT_GT(moved, 0.03f);
        EXPECT_LT(moved, 0.15f);
    }
}

// With a pallet on the forks, speed builds backwards about as fast as
// forwards, and reversing while steering still gets somewhere.
TEST_F(HandlingTest, ReversingWithALoadPullsAsWellAsGoingForward) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        LoadYard(type);
        PickUpThePallet();
        const float forward = Acceleration("forward");
        StepSeconds(2);
        const float backward = Acceleration("brake");
        StepSeconds(1);
        // Backwards at full lock, with the buttons and then with the wheel.
        float steered[2];
        for (int wheel = 0; wheel < 2; ++wheel) {
            if (wheel) ui->SetWheelSteering();
            const Vector3 start = body()->position();
            wheel ? ui->SetSteeringWheelInput(1) : Hold("left", true);
            Drive("brake", 3.5f);
            Hold("brake", false);
            wheel ? ui->SetSteeringWheelInput(0) : Hold("left", false);
            steered[wheel] = (body()->position() - start).magnitude();
            StepSeconds(1);
        }
        std::printf("type %d: with a load %.2f m/s2 forwards, %.2f m/s2 backwards, %.2f m (buttons) and %.2f m "
                    "(wheel) backwards in 3.5 s at full lock\n",
                    type, forward, backward, steered[0], steered[1]);
        EXPECT_GT(forward, 1.0f);
        EXPECT_GT(backward, 0.7f * forward);
        EXPECT_GT(steered[0], 3.0f);
        EXPECT_GT(steered[1], 3.0f);
        EXPECT_GT(pallet()->position().y, 0.2f) << "the pallet fell off";
    }
}
}  // namespace
