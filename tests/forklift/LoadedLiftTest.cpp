// Lifting loads with the "up" control: every forklift type raises an empty
// carriage, a 300 kg pallet and a 750 kg steel load from just off the floor
// to 2.2 m, the highest raised place of the levels. A loaded lift must rise
// at close to the empty speed without stalling, and the forklift must not
// tip onto its front wheels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ForkliftFixture.h"
#include "forklift/ForkliftDesign.h"

namespace {
struct LiftRun {
    bool loaded = false;  // the pallet was on the forks when the lift began
    float seconds = -1;   // from 0.35 m to 2.2 m; -1 when it never arrived
    float maxPitch = 0;   // degrees nose-down, most during the lift and the hold
    float palletRise = 0;      // how far the pallet rose with the forks
};

class LoadedLiftTest : public ForkliftFixture {
protected:
    static constexpr float kFrom = 0.35f, kTo = 2.2f;

    // Degrees the body's nose points down.
    float Pitch() const { return std::asin(std::clamp(-body()->forward().y, -1.0f, 1.0f)) * 57.29578f; }

    // Lifts with a pallet of `mass` kilograms on the forks (0: the forks alone).
    LiftRun Lift(int type, float mass) {
        LoadYard(type);
        Rigidbody* load = GameObject::Find("Pallet")->GetComponent<Rigidbody>();
        if (mass > 0) {
            load->SetMass(mass);
            DriveIntoThePallet();
        } else {
            GameObject::Find("Pallet")->SetActive(false);
            StepSeconds(1);
        }
        LiftRun run;
        run.loaded = mass == 0 || OnForks().z <= 0.6f;
        const float palletStart = mass > 0 ? pallet()->position().y : 0;
        const float restPitch = Pitch();
        Hold("up", true);
        float started = -1;
        int step = 0;
        for (; step < 3000 && fc->CarriageHeight() < kTo; ++step) {
            Steps(1);
            if (started < 0 && fc->CarriageHeight() >= kFrom) started = static_cast<float>(step * kStep);
            run.maxPitch = std::max(run.maxPitch, Pitch() - restPitch);
        }
        Hold("up", false);
        if (fc->CarriageHeight() >= kTo && started >= 0) run.seconds = static_cast<float>(step * kStep) - started;
        // Held up there for a while: the forklift must stay put.
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            run.maxPitch = std::max(run.maxPitch, Pitch() - restPitch);
        }
        if (mass > 0) run.palletRise = pallet()->position().y - palletStart;
        return run;
    }
};

// A stalled type does not stop the run, so one run prints the figures of
// all four: lately the loaded lifts take 3-5% longer than empty and lean the
// forklift at most 3.7 degrees (the Compact with 750 kg).
TEST_F(LoadedLiftTest, LoadsRiseToTheHighestShelfAtCloseToTheEmptySpeed) {
    for (int type = 0; type < ForkliftDesign::kCount; ++type) {
        SCOPED_TRACE(ForkliftDesign::Get(type).name);
        const LiftRun empty = Lift(type, 0);
        ASSERT_GT(empty.seconds, 0) << "the empty carriage did not reach " << kTo << " m";
        std::printf("type %d empty: %.2f s, pitch %.2f deg\n", type, empty.seconds, empty.maxPitch);
        for (float mass : {300.0f, 750.0f}) {
            SCOPED_TRACE(mass);
            const LiftRun run = Lift(type, mass);
            std::printf("type %d %4.0f kg: %.2f s, pitch %.2f deg, pallet rose %.2f m\n", type, mass, run.seconds,
                        run.maxPitch, run.palletRise);
            ASSERT_TRUE(run.loaded) << "the forks did not go into the pallet";
            EXPECT_GT(run.seconds, 0) << "the load stalled below " << kTo << " m";
            EXPECT_LT(run.seconds, 1.15f * empty.seconds) << "empty it takes " << empty.seconds << " s";
            EXPECT_GT(run.palletRise, kTo - kFrom - 0.1f) << "the pallet stayed on the forks";
            EXPECT_LT(run.maxPitch, 5.0f) << "degrees nose-down: the rear wheels must stay on the floor";
        }
    }
}
}  // namespace
