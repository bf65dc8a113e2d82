// A whole pallet job on the real physics: drive the forks into the pallet's
// openings, lift it half a metre, carry it eight metres through a left and a
// right turn at full speed, stop, lower it and back away.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ForkliftFixture.h"

namespace {
class PalletTest : public ForkliftFixture {
protected:
    // Degrees, 0 straight ahead at the start, negative to the left.
    float Heading() const {
        const Vector3 f = body()->forward();
        // atan2 takes x first, so forward (0, 0, 1) gives 0 and forward (-1, 0, 0) gives -90. The
        // factor turns radians into degrees.
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

TEST_F(PalletTest, CarriedThroughTwoTurnsAndSetDownWhereItWasLowered) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        LoadYard(type);

        DriveIntoThePallet();
        ASSERT_LE(OnForks().z, 0.6f) << "the forks did not go in";
        EXPECT_LT(std::fabs(OnForks().x), 0.02f);

        Hold("up", true);
        // The step cap keeps a carriage that never reaches its target from hanging the test; the
        // height check below then fails instead.
        for (int i = 0; i < 300 && fc->_forksTargetPosition < 0.5f; ++i) Steps(1);
        Hold("up", false);
        // The pallet needs to settle first, because this pose is the zero that all later sliding
        // is measured from.
        StepSeconds(1);
        const Vector3 lifted = OnForks();
        ASSERT_GT(pallet()->position().y, 0.35f);

        float travelled = 0, maxSlide = 0, lowest = 10, leftmost = 0, minUp = 1;
        int phase = 0;  // straight, left turn, right turn, straight
        Vector3 last = body()->position();
        Hold("forward", true);
        for (int i = 0; i < 1500 && travelled < 8; ++i) {
            ui->SetForwardButtonSpeed(1);
            if (phase == 0 && travelled > 0.4f) phase = 1;
            // The heading runs from 0 down past -80, then back up past -10, so no single step can
            // satisfy both turn conditions.
            if (phase == 1 && Heading() < -80) phase = 2;
            if (phase == 2 && Heading() > -10) phase = 3;
            Hold("left", phase == 1);
            Hold("right", phase == 2);
            Steps(1);
            // Adding up each step's displacement gives the length of the curved path; the distance
            // from the start would come out short after two turns.
            travelled += (body()->position() - last).magnitude();
            last = body()->position();
            maxSlide = std::max(maxSlide, (OnForks() - lifted).magnitude());
            lowest = std::min(lowest, pallet()->position().y);
            leftmost = std::min(leftmost, Heading());
            minUp = std::min(minUp, pallet()->up().y);
        }
        Hold("left", false);
        Hold("right", false);
        Hold("forward", false);
        Hold("brake", true);
        // Braking ends near standstill because the same button, held longer, drives the forklift
        // backwards, as the last stage below does on purpose.
        for (int i = 0; i < 200 && ForwardSpeed() > 0.05f; ++i) Steps(1);
        Hold("brake", false);
        StepSeconds(1);
        std::printf("type %d: carried %.2f m, turned to %.0f degrees and back to %.0f, slid %.3f m on the forks\n", type,
                    travelled, leftmost, Heading(), maxSlide);
        EXPECT_GE(travelled, 8.0f);
        EXPECT_LT(leftmost, -80.0f);
        // With a leftmost heading of -85 degrees, the final one must be above -45, which proves
        // that the right turn happened too.
        EXPECT_GT(Heading(), leftmost + 40);
        EXPECT_LT(maxSlide, 0.1f);
        EXPECT_GT(lowest, 0.3f);
        EXPECT_GT(minUp, 0.98f);

        Hold("down", true);
        for (int i = 0; i < 300 && fc->_forksTargetPosition > 0; ++i) Steps(1);
        Hold("down", false);
        StepSeconds(1);
        // Read after the settling second, so the movement measured later comes from the withdrawal
        // of the forks and not from the lowering.
        const Vector3 setDown = pallet()->position();
        EXPECT_LT(setDown.y, 0.02f);

        Hold("brake", true);
        for (int i = 0; i < 150; ++i) {
            ui->SetReverseButtonSpeed(0.3f);
            Steps(1);
        }
        Hold("brake", false);
        StepSeconds(2);
        EXPECT_GT(OnForks().z, 1.2f) << "the forklift did not back out";
        const float moved = (pallet()->position() - setDown).magnitude();
        std::printf("type %d: the pallet moved %.3f m from where it was set down as the forks backed out\n", type, moved);
        EXPECT_LT(moved, 0.3f);
        EXPECT_LT(pallet()->position().y, 0.02f);
    }
}
}  // namespace
