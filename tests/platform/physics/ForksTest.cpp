// The fork carriage on its lift joint carrying a loaded pallet: lift 0.5 m,
// drive 8 m with a left and a right quarter turn at 2 m/s, stop, lower, back out.
//
// What it takes (measured with this rig): nothing beyond the defaults.
// Friction 0.6 (the default material) on forks and pallet, boxes for the
// 5 cm forks (their margin shrinks to a fifth of the half thickness),
// discrete detection and one Bullet step per 0.02 s. A lift drive of spring
// 1e6 N/m and damper 5e4 N s/m holds 450 kg within 5 mm. The rig needs the
// forks fully under the pallet (a pallet hanging past the fork tips tips
// over when braking) and 3 cm between the lowered forks and the floor.
// Slides seen on the forks: 1.3 cm with the game's braking (brake 1,000 N m
// against the 400 N m motor torque left on), 9 cm stopping with 3,000 N m of
// brake and no motor (about 5 m/s^2), where the pallet also pitches forward
// and dips 7 cm before settling back.
#include <cmath>

#include "ForkliftRig.h"
#include "PhysicsFixture.h"

namespace {
class ForksTest : public PhysicsFixture {
protected:
    struct Run {
        float maxSlide = 0;      // pallet on the forks, from where it was lifted
        float lowestCarried = 10;  // lowest pallet height while carried
        float liftedHeight = 0;
        Vector3 setDown;         // pallet when the forks were lowered
    };

    void Insert(ForkliftRig& rig) {
        for (int i = 0; i < 600 && rig.PalletOnForks().z > 0.62f; ++i) {
            rig.vehicle.HoldSpeed(0.5f, 400, 1000);
            Steps(1);
        }
        rig.vehicle.Drive(400, 1000);
        StepSeconds(1);
    }

    void Lift(ForkliftRig& rig, float from, float to) {
        for (int i = 1; i <= 100; ++i) {
            if (i <= 50) rig.SetLift(from + (to - from) * static_cast<float>(i) / 50);
            Steps(1);
        }
    }

    void Watch(ForkliftRig& rig, Run& run, Vector3 lifted) {
        run.maxSlide = std::max(run.maxSlide, Vector3::Distance(lifted, rig.PalletOnForks()));
        run.lowestCarried = std::min(run.lowestCarried, rig.pallet->transform()->position().y);
    }

    // A left and a right turn of about a quarter circle each, 8 m in all.
    void Carry(ForkliftRig& rig, Run& run, Vector3 lifted) {
        float travelled = 0;
        Vector3 last = rig.vehicle.root->transform()->position();
        float headingBetween = 0;
        for (int i = 0; i < 1500 && travelled < 8; ++i) {
            float steer = 0;
            if (travelled > 0.5f && travelled < 3.9f) steer = 35;    // left
            if (travelled > 4.5f && travelled < 7.9f) steer = -35;   // right
            if (travelled > 3.9f && travelled < 4.5f) headingBetween = Heading(rig);
            rig.vehicle.Steer(steer);
            rig.vehicle.HoldSpeed(2.0f, 400, 1000);
            Steps(1);
            Vector3 now = rig.vehicle.root->transform()->position();
            travelled += Vector3::Distance(now, last);
            last = now;
            Watch(rig, run, lifted);
        }
        EXPECT_GE(travelled, 8.0f);
        EXPECT_LT(headingBetween, -60);        // turned left
        EXPECT_GT(Heading(rig) - headingBetween, 60);  // and back right
    }

    // Degrees from +Z, positive clockwise seen from above.
    static float Heading(const ForkliftRig& rig) {
        Vector3 f = rig.vehicle.root->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }

    Run Deliver(float stopTorque, float stopBrake) {
        Floor(100);
        ForkliftRig rig(2.6f);
        StepSeconds(1);
        Insert(rig);
        Run run;
        Lift(rig, 0, 0.5f);
        run.liftedHeight = rig.pallet->transform()->position().y;
        Vector3 lifted = rig.PalletOnForks();
        Carry(rig, run, lifted);
        rig.vehicle.Steer(0);
        rig.vehicle.Drive(stopTorque, stopBrake);
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            Watch(rig, run, lifted);
        }
        EXPECT_NEAR(rig.vehicle.speed(), 0, 0.02f);
        Lift(rig, 0.5f, 0);
        run.setDown = rig.pallet->transform()->position();
        rig.vehicle.Drive(-300, 0);
        StepSeconds(2);
        rig.vehicle.Drive(0, 1000);
        StepSeconds(2);
        Transform& pallet = *rig.pallet->transform();
        EXPECT_LT(Vector3::Distance(run.setDown, pallet.position()), 0.3f);
        EXPECT_NEAR(pallet.position().y, 0, 0.01f);  // standing on the floor
        EXPECT_GT(pallet.up().y, 0.99f);              // upright
        EXPECT_GT(rig.PalletOnForks().z, 1.5f);        // and the forks are out
        return run;
    }

    void ExpectCarried(const Run& run) {
        EXPECT_GT(run.liftedHeight, 0.4f);
        EXPECT_GT(run.lowestCarried, 0.25f);  // never dropped (it is carried at 0.43)
        EXPECT_LT(run.maxSlide, 0.3f);
    }
};

TEST_F(ForksTest, CarriesAPalletThroughTurnsAndSetsItDownWithTheGamesBraking) {
    Run run = Deliver(400, 1000);
    ExpectCarried(run);
    EXPECT_LT(run.maxSlide, 0.1f);
}

TEST_F(ForksTest, KeepsThePalletThroughAHardStop) { ExpectCarried(Deliver(0, 3000)); }
}  // namespace
