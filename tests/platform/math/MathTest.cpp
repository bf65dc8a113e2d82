/*
 * Checks the scalar helpers, rotations, matrices and colours of the math library against numbers
 * that can be worked out by hand. The cases also pin the conventions the rest of the code depends
 * on: angles in degrees, z as forward, the order in which Euler angles are applied, and scale
 * before rotation before translation. Vector results go through ExpectVec, which allows a small
 * error, because sines and cosines seldom give exact values.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace {
// The tolerance is absolute and applies to each component on its own, so it has to be widened for
// large values such as angles in degrees.
void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
}  // namespace

TEST(Mathf, RoundsHalvesToEven) {
    struct Case { float in; int out; };
    // 0.5, 2.5 and -0.5 are the telling cases: rounding halves away from zero would give 1, 3 and
    // -1 instead of 0, 2 and 0.
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.51f, 1}, {3.49f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Mathf, StepsAndEasesOnWorkedNumbers) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625. In the next case t is 1.5 and must be
    // clamped to 1, which gives the end value 4.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 1.5f), 4);
    // The plain difference is -340; the result is the shorter way round, +20, and its sign gives
    // the direction.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
}

TEST(Mathf, SmoothDampFollowsTheSpringAndNeverOvershoots) {
    float velocity = 0;
    float x = Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.1f);
    // The numbers follow from a rate of 2 / 1 and a step of 2 * 0.1 = 0.2. The decay 1 / (1 + 0.2
    // + 0.48 * 0.04 + 0.235 * 0.008) is 0.81895, so x = 10 - 12 * 0.81895 and velocity = 4 *
    // 0.81895. A true exponential would give x = 0.1752, outside the tolerance.
    EXPECT_NEAR(x, 0.17264f, 1e-4f);
    EXPECT_NEAR(velocity, 3.27579f, 1e-4f);
    for (int i = 0; i < 500; ++i) {
        // The velocity left by one call is the input of the next, so the same variable has to be
        // carried through the loop.
        x = Mathf::SmoothDamp(x, 10, velocity, 1, Mathf::Infinity, 0.1f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    // The speed limit caps the step.
    velocity = 0;
    // Uncapped, the first step towards 100 would be about 1.73. At a speed of 1 for 0.1 seconds it
    // has to stay below 0.1.
    float limited = Mathf::SmoothDamp(0, 100, velocity, 1, 1, 0.1f);
    EXPECT_LT(limited, 0.1f);

    Vector3 v;
    Vector3 p = Vector3::SmoothDamp({}, {10, 0, 0}, v, 1, Mathf::Infinity, 0.1f);
    ExpectVec(p, {0.17264f, 0, 0});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::up(), Vector3::left());
    // Z first turns up to left, then Y turns left to forward.
    ExpectVec(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    // Tells the order of X and Y apart: X first turns forward to down, which Y leaves alone, while
    // Y first would end at right.
    ExpectVec(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vector3 in, out; };
    for (Case c : {Case{{30, 45, 60}, {30, 45, 60}}, Case{{-30, 0, 0}, {330, 0, 0}},
                   Case{{10, -100, 200}, {10, 260, 200}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        ExpectVec(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
    // Straight down: the gimbal case keeps the heading in y.
    Vector3 e = Quaternion::Euler(90, 30, 0).eulerAngles();
    EXPECT_NEAR(e.x, 90, 1e-2f);
    // With x at 90 degrees, y and z turn about the same axis and many pairs describe one rotation,
    // so rotated vectors are compared instead of angles. Forward points down whatever the heading
    // is; it is the up vector that shows whether the heading survived.
    ExpectVec(Quaternion::Euler(e) * Vector3::forward(), Quaternion::Euler(90, 30, 0) * Vector3::forward());
    ExpectVec(Quaternion::Euler(e) * Vector3::up(), Quaternion::Euler(90, 30, 0) * Vector3::up());
}

TEST(Quaternion, LookRotationSlerpAndAngles) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    // The direction is not of unit length, so this also requires that only its direction counts.
    EXPECT_EQ(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking straight down still gives a valid rotation.
    ExpectVec(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());

    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
    // Shorter arc: from 10 to 350 degrees goes through 0.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
              Quaternion::identity());
    ExpectVec(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Matrix4x4, TransformsInvertsAndProjects) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scaling gives (0, 0, 2), the turn gives (2, 0, 0) and the offset (1, 2, 3) gives (3, 2, 3).
    // MultiplyVector below leaves out the offset.
    ExpectVec(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectVec(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
    ExpectVec(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    ExpectVec(m.lossyScale(), {2, 2, 2});
    EXPECT_EQ(m.rotation(), Quaternion::Euler(0, 90, 0));

    Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100);
    // Points in front of the camera have positive z here, and the near and far planes map to -1
    // and 1. This needs MultiplyPoint, which divides by w; the 3x4 form does not.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
    Matrix4x4 o = Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.1f, 50);
    ExpectVec(o.MultiplyPoint({8, 4.5f, 50}), {1, 1, 1});
}

TEST(Color, InterpolatesAndConvertsFromHsv) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color(0, 1, 0));
    EXPECT_EQ(Color::FromBytes(255, 128, 0), Color(1, 128 / 255.0f, 0));
}
