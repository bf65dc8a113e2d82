// The drive model on the real physics: speed limits by pedal travel,
// braking before reversing, the reversing beep, button steering and the
// turning circle.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ForkliftFixture.h"
#include "platform/engine/SceneLoader.h"
#include "forklift/ForkliftDesign.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/engine/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/WheelCollider.h"

namespace {
// Loads the yard and drives through the interface's controls as a player would, then reads speed,
// torques, angles and sounds from the physics and audio objects. A step is 0.02 seconds, so 50
// steps make one second.
class DriveTest : public ForkliftFixture {
protected:
    // Counts the recorded one-shots of a clip. Casting to a reference throws if the device is not
    // the headless one.
    static int Clips(const std::string& name) {
        const auto& device = dynamic_cast<const HeadlessAudioDevice&>(Audio::Device());
        int n = 0;
        for (const auto& shot : device.OneShots()) n += shot.clip->Name() == name ? 1 : 0;
        return n;
    }
};

TEST(ThrottleTest, PedalTravelToShareOfTheSpeedLimit) {
    // The share is travel / 0.8, held between 0.125 and 1: 0.5 / 0.8 = 0.625, while 0.05 would
    // give 0.0625 and is raised to 0.125. From 0.8 upwards the full limit applies.
    const std::pair<float, float> cases[] = {{0, 0.125f},  {0.05f, 0.125f}, {0.099f, 0.125f}, {0.1f, 0.125f},
                                             {0.5f, 0.625f}, {0.8f, 1.0f},    {1.0f, 1.0f}};
    for (auto [slider, share] : cases) EXPECT_FLOAT_EQ(Forklift_Controller::ThrottleFactor(slider), share) << slider;
}

TEST_F(DriveTest, PedalTravelSetsTheSpeedLimit) {
    struct Case {
        float slider;
        float shareOfBase;
    };
    for (const Case c : {Case{0.05f, 0.125f}, Case{0.5f, 0.625f}, Case{0.9f, 1.0f}}) {
        SCOPED_TRACE(c.slider);
        // A fresh yard for each case, so the speed reached in the last one does not carry over.
        LoadYard();
        Hold("forward", true);
        float sum = 0;
        int count = 0;
        for (int i = 0; i < 500; ++i) {
            // Written before each step, so the step reads this case's travel and not another
            // value.
            ui->SetForwardButtonSpeed(c.slider);
            Steps(1);
            // Average the last three seconds, once the speed has settled.
            if (i >= 350) {
                // The limit is in squared speed, so the squares are averaged, with no root taken.
                // The first 350 steps give the forklift 7 seconds to settle.
                sum += rb()->velocity().sqrMagnitude();
                ++count;
            }
        }
        const float expected = fc->maxSpeedBase * c.shareOfBase;
        std::printf("slider %.2f: squared speed %.3f (limit %.3f)\n", c.slider, sum / count, expected);
        // The speed hovers around the limit instead of resting on it, so the average may be off by
        // 8 percent.
        EXPECT_NEAR(sum / count, expected, 0.08f * expected);
    }
}

TEST_F(DriveTest, ReverseBrakesFirstThenDrivesBackwards) {
    LoadYard();
    Hold("forward", true);
    ui->SetForwardButtonSpeed(1);
    StepSeconds(3);
    // Without real forward speed the braking loop below would end at once and check nothing.
    ASSERT_GT(ForwardSpeed(), 1.5f);
    Hold("forward", false);
    Hold("brake", true);
    WheelCollider& frontLeft = *fc->axleInfos[0].leftWheelCollider;
    float previous = ForwardSpeed();
    int brakingSteps = 0;
    // Ends when the forklift has nearly stopped; the cap of 300 steps, 6 seconds, keeps failing
    // brakes from looping forever.
    for (int i = 0; i < 300 && ForwardSpeed() > 0.05f; ++i) {
        ui->SetReverseButtonSpeed(1);
        Steps(1);
        // Rolling forwards, reverse only brakes: no torque pushes backwards.
        if (frontLeft.rpm() > 0) {
            EXPECT_EQ(frontLeft.brakeTorque, fc->decelerationForce);
            EXPECT_GE(frontLeft.motorTorque, 0.0f);
        }
        // Speed may only fall while reverse is held, apart from a small allowance for physics
        // noise.
        EXPECT_LE(ForwardSpeed(), previous + 1e-3f);
        previous = ForwardSpeed();
        ++brakingSteps;
    }
    // Stopping has to take several steps; a speed simply set to zero would fail here.
    EXPECT_GT(brakingSteps, 5);
    for (int i = 0; i < 200; ++i) {
        ui->SetReverseButtonSpeed(1);
        Steps(1);
    }
    // Now that the forward motion is gone, the same control gives full torque backwards.
    EXPECT_EQ(frontLeft.motorTorque, -fc->maxMotorTorque);
    EXPECT_LT(ForwardSpeed(), -1.0f);
}

TEST_F(DriveTest, ReversingBeepStartsAfterASecondAndStopsWithForward) {
    LoadYard();
    AudioSource& beep = *fc->_reverseAudioSource;
    Hold("brake", true);
    // 0.9 and then 1.1 seconds in all lie on either side of the one-second delay.
    StepSeconds(0.9);
    EXPECT_FALSE(beep.enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(beep.enabled());
    EXPECT_TRUE(beep.isPlaying());
    Hold("brake", false);
    Hold("forward", true);
    Steps(1);
    EXPECT_FALSE(beep.enabled());
    // Releasing everything also silences it.
    Hold("forward", false);
    Hold("brake", true);
    // The delay starts afresh on a new press, so the wait must again be longer than a second.
    StepSeconds(1.2);
    ASSERT_TRUE(beep.enabled());
    Hold("brake", false);
    Steps(1);
    EXPECT_FALSE(beep.enabled());
}

TEST_F(DriveTest, ButtonSteeringRampsToFullLockInATenthOfASecond) {
    LoadYard();
    Hold("left", true);
    Steps(2);
    // Each step adds 0.02 / 0.1 = 0.2, so two steps make 0.4. Six would make 1.2, which is capped
    // at 1 below.
    EXPECT_NEAR(fc->currentLeft, 0.4f, 1e-5f);
    EXPECT_NEAR(fc->targetSteering, 0.4f * fc->maxSteeringAngle, 1e-4f);
    Steps(4);
    EXPECT_FLOAT_EQ(fc->currentLeft, 1.0f);
    // The wheels follow smoothly, left positive.
    const float angle = fc->axleInfos[1].leftWheelCollider->steerAngle;
    EXPECT_GT(angle, 0.0f);
    EXPECT_LT(angle, fc->maxSteeringAngle);
    // The cab's steering wheel turns while steering is given, and only then.
    HingeJoint& cabWheel = *fc->SteeringWheel->GetComponent<HingeJoint>();
    EXPECT_TRUE(cabWheel.useMotor);
    EXPECT_EQ(cabWheel.motor.targetVelocity, -1000.0f);
    // Left has not been released, yet right takes over: the left ramp drops straight to 0 and
    // right starts from its first 0.2.
    Hold("right", true);
    Steps(1);
    EXPECT_EQ(cabWheel.motor.targetVelocity, 1000.0f);
    EXPECT_EQ(fc->currentLeft, 0.0f);
    EXPECT_NEAR(fc->currentRight, 0.2f, 1e-5f);
    EXPECT_LT(fc->targetSteering, 0.0f);
    Hold("right", false);
    Steps(1);
    EXPECT_FALSE(cabWheel.useMotor);
    // The steering target falls back to straight at once, without a ramp down.
    EXPECT_EQ(fc->targetSteering, 0.0f);
}

TEST_F(DriveTest, StartsWithItsEngineAndItsTuning) {
    LoadYard();
    EXPECT_TRUE(fc->_isControlled);
    EXPECT_FALSE(rb()->isKinematic());
    // The yard loaded without a type uses type 1, so its centre of mass must match that design.
    EXPECT_EQ(rb()->centerOfMass(), ForkliftDesign::Get(1).centerOfMass);
    EXPECT_EQ(fc->maxSpeedBase, fc->maxSpeed);
    EXPECT_EQ(fc->_reverseSoundDelayCurrent, fc->_reverseSoundDelayBase);
    AudioSource& engineLoop = *fc->_engineAudioSource;
    EXPECT_EQ(Clips("engine_start"), 0);
    // The start sound comes a moment after loading, and the engine loop is switched on only later,
    // so the two are checked at separate times.
    StepSeconds(0.1);
    EXPECT_EQ(Clips("engine_start"), 1);
    EXPECT_FALSE(engineLoop.enabled());
    StepSeconds(1);
    EXPECT_TRUE(engineLoop.isPlaying());
    // The engine note rises with speed.
    Hold("forward", true);
    ui->SetForwardButtonSpeed(1);
    StepSeconds(3);
    // Set from the speed of the step before: at the speed limit the motor and
    // the brake take turns, and one step changes the squared speed by up to 0.2.
    EXPECT_NEAR(engineLoop.pitch(), fc->currentSpeed / 3.5f + 1, 0.06f);
    // By the formula above, a pitch over 1.8 needs a currentSpeed over 0.8 * 3.5 = 2.8, which
    // shows the note has really risen.
    EXPECT_GT(engineLoop.pitch(), 1.8f);
    fc->PauseAudioSources();
    EXPECT_FALSE(engineLoop.isPlaying());
    // Pausing stops the sound but leaves the source enabled, so a paused engine can be told from
    // one that is switched off.
    EXPECT_TRUE(engineLoop.enabled());
    fc->ResumeAudioSources();
    EXPECT_TRUE(engineLoop.isPlaying());
    // Leaving the forklift stops it with the engine-off sound.
    ui->LeaveForklift();
    EXPECT_EQ(Clips("engine_stop"), 1);
    EXPECT_TRUE(rb()->isKinematic());
}

TEST_F(DriveTest, SmokeOnlyOnHighGraphics) {
    for (int quality : {0, 1, 2, 3}) {
        // Set before the yard loads, because the forklift decides about its smoke as it starts.
        // Levels 2 and 3 show it.
        QualitySettings::SetQualityLevel(quality);
        LoadYard();
        EXPECT_EQ(fc->_smoke->activeSelf(), quality >= 2) << quality;
    }
}

TEST_F(DriveTest, PowerUpTriplesTorqueAndBrakesForItsTime) {
    LoadYard();
    // The argument is the duration in seconds; the checks at 1.9 and 2.1 seconds lie on either
    // side of its end.
    fc->UseSpeedPowerUp(2);
    EXPECT_EQ(fc->maxMotorTorque, 3 * fc->maxMotorTorqueBase);
    EXPECT_EQ(fc->brakeTorque, 3 * fc->brakeTorqueBase);
    EXPECT_EQ(fc->decelerationForce, 3 * fc->decelerationForceBase);
    StepSeconds(1.9);
    EXPECT_EQ(fc->maxMotorTorque, 3 * fc->maxMotorTorqueBase);
    StepSeconds(0.2);
    EXPECT_EQ(fc->maxMotorTorque, fc->maxMotorTorqueBase);
    EXPECT_EQ(fc->decelerationForce, fc->decelerationForceBase);
}

TEST_F(DriveTest, RestartPutsTheForkliftBackAsItStarted) {
    LoadYard();
    const Vector3 start = body()->position();
    Hold("forward", true);
    Hold("left", true);
    Hold("up", true);
    StepSeconds(2);
    // The controls are let go before the restart, so that movement afterwards could only be left
    // over from before it.
    Hold("forward", false);
    Hold("left", false);
    Hold("up", false);
    // Makes sure there is motion for the restart to cancel.
    ASSERT_GT(rb()->velocity().magnitude(), 0.5f);
    fc->Restart();
    Steps(1);
    EXPECT_LT((body()->position() - start).magnitude(), 0.02f);
    EXPECT_LT(rb()->velocity().magnitude(), 0.2f);
    EXPECT_EQ(fc->_forksTargetPosition, 0.0f);
    // Waiting on shows that no leftover speed, steering or fork target pulls the forklift away
    // again.
    StepSeconds(2);
    EXPECT_NEAR(fc->CarriageHeight(), 0.0f, 0.02f);
    EXPECT_LT(rb()->velocity().magnitude(), 0.05f);
    EXPECT_LT((body()->position() - start).magnitude(), 0.02f);
}

TEST_F(DriveTest, AnAiForkliftIgnoresThePlayerAndOnlyBrakes) {
    LoadYard();
    Result<GameObject*> other = SceneLoader::InstantiatePrefab("Forklift_2");
    ASSERT_TRUE(other.ok()) << other.error();
    (*other)->transform()->SetPosition({6, 0, 0});
    Forklift_Controller& ai = *(*other)->FindChild("Body")->GetComponent<Forklift_Controller>();
    // Set before the first step runs, so the second forklift never drives as a player's.
    ai._isAi = true;
    Hold("forward", true);
    Hold("left", true);
    StepSeconds(2);
    // The player's own forklift must move, or the standing one would prove nothing about who hears
    // the controls.
    EXPECT_GT(ForwardSpeed(), 0.5f);
    EXPECT_LT(ai._rb->velocity().magnitude(), 0.05f);
    // It does not merely roll free: the brake is held at the deceleration force with no motor
    // torque.
    EXPECT_EQ(ai.axleInfos[0].leftWheelCollider->brakeTorque, ai.decelerationForce);
    EXPECT_EQ(ai.axleInfos[0].leftWheelCollider->motorTorque, 0.0f);
    EXPECT_EQ(ai.targetSteering, 0.0f);
}

TEST_F(DriveTest, DriverLooksWhereTheForkliftSteers) {
    LoadYard();
    Transform* look = fc->_lookAtTarget->transform();
    const Vector3 start = look->localPosition();
    Hold("left", true);
    StepSeconds(2);
    // Steering left takes the look point all the way to its lower x limit, where it must stop.
    EXPECT_FLOAT_EQ(look->localPosition().x, fc->_lookAtMinPosX);
    Hold("left", false);
    StepSeconds(4);
    EXPECT_LE(std::fabs(look->localPosition().x - start.x), 0.05f);
    // The head faces the point it looks at.
    const Transform* head = fc->_lookAtSource->transform();
    // The head bone's axes are turned by (180, 90, 90) against its line of sight. Undoing that
    // turn on the right-hand side gives the direction the face points.
    const Vector3 facing = head->rotation() * Quaternion::Inverse(Quaternion::Euler(180, 90, 90)) * Vector3::forward();
    // A dot product above 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(facing, (look->position() - head->position()).normalized()), 0.999f);
    // In first-person view the point stays ahead.
    Hold("right", true);
    StepSeconds(1);
    fc->_headCameraTransform->SetActive(true);
    Steps(1);
    EXPECT_EQ(look->localPosition(), start);
}

// Full throttle at full lock: the path of the forklift's middle.
TEST_F(DriveTest, TurnsAFullCircleInAnAisleSizedSpace) {
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        LoadYard(type);
        Hold("forward", true);
        Hold("left", true);
        // The bounds start inside out, so the first position sampled replaces all four.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, turned = 0;
        Vector3 heading = body()->forward();
        // At most 24 seconds; a forklift that has not come round by then fails the angle check
        // below.
        for (int i = 0; i < 1200; ++i) {
            ui->SetForwardButtonSpeed(1);
            Steps(1);
            // The first 5 seconds go into speeding up and turning the wheels to full lock, and
            // that path would distort the circle. The heading is still refreshed, so the sum
            // starts from the first counted step.
            if (i < 250) {
                heading = body()->forward();
                continue;
            }
            const Vector3 p = body()->position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
            // A signed angle between two headings cannot exceed 180 degrees, so the small turns of
            // single steps are added up to reach 360.
            turned += Vector3::SignedAngle(heading, body()->forward(), Vector3::up());
            heading = body()->forward();
            if (std::fabs(turned) >= 360) break;
        }
        // The mean of the two extents, which for a true circle are equal and are its diameter.
        const float diameter = ((maxX - minX) + (maxZ - minZ)) / 2;
        std::printf("type %d: turning circle %.2f m across (%.2f x %.2f), turned %.0f degrees\n", type, diameter,
                    maxX - minX, maxZ - minZ, turned);
        EXPECT_LE(turned, -360.0f);  // left is anticlockwise seen from above
        EXPECT_LT(diameter, 5.5f);
        EXPECT_GT(diameter, 3.0f);
    }
}
}  // namespace
