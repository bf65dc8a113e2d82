// The forks on the real physics: the lift and lowering ramps and their
// limits, the fork motor sounds, the carriage following its target, the
// tilt, the mast stages and the camera aim that follows the forks.
#include <algorithm>
#include <string>

#include "ForkliftFixture.h"
#include "camera/CameraDrag.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"

namespace {
class ForkliftForksTest : public ForkliftFixture {
protected:
    int Clips(const std::string& name) const {
        const auto& device = dynamic_cast<const HeadlessAudioDevice&>(Audio::Device());
        return static_cast<int>(std::count_if(device.OneShots().begin(), device.OneShots().end(),
                                              [&](const HeadlessAudioDevice::OneShot& s) { return s.clip->Name() == name; }));
    }
    bool LiftLoopOn() const { return fc->_forksAudioSource->enabled(); }
    // The carriage height as its joint measures it (the body's own frame).
    float JointHeight() const { return -fc->Widelki->GetComponent<ConfigurableJoint>()->currentPosition().z; }

    void LiftTo(float target) {
        Hold("up", true);
        for (int i = 0; i < 500 && fc->_forksTargetPosition < target; ++i) Steps(1);
        Hold("up", false);
        StepSeconds(1);
    }
};

// Each step aims the carriage a ramped step above where it is now: 0.1 x 0.32
// on the first step, 0.1 x 0.8 from half a second on, two thirds of that from
// the slow-down height, never above the top.
TEST_F(ForkliftForksTest, LiftingAimsARampedStepAboveTheCarriage) {
    LoadYard();
    const int startClips = Clips("fork_start");
    Hold("up", true);
    float ramp = 0.3f;
    float firstLead = 0, fullLead = 0, slowLead = 0;
    int stepsAtTop = 0;
    for (int i = 0; i < 600 && stepsAtTop < 50; ++i) {
        const float h = fc->CarriageHeight();
        const float previous = fc->_forksTargetPosition;
        Steps(1);
        ramp = std::min(ramp + 0.02f, 0.8f);
        const float step = 0.1f * ramp / (previous >= fc->_slowdownHeight ? 1.5f : 1.0f);
        ASSERT_NEAR(fc->_forksTargetPosition, std::clamp(h + step, 0.0f, fc->_maximumHeight), 1e-5f) << "step " << i;
        const float lead = fc->_forksTargetPosition - h;
        if (i == 0) firstLead = lead;
        if (i == 30) fullLead = lead;
        if (previous >= fc->_slowdownHeight && fc->_forksTargetPosition < fc->_maximumHeight) slowLead = lead;
        if (fc->_forksTargetPosition == fc->_maximumHeight) ++stepsAtTop;
        ASSERT_EQ(fc->_galaJoint->spring.targetPosition, -30.0f);
    }
    EXPECT_NEAR(firstLead, 0.032f, 1e-5f);
    EXPECT_NEAR(fullLead, 0.08f, 1e-5f);
    EXPECT_NEAR(slowLead, 0.08f / 1.5f, 1e-5f);
    ASSERT_EQ(stepsAtTop, 50);
    // One start as the lift began, one stop on reaching the top, however long "up" is held.
    EXPECT_EQ(Clips("fork_start"), startClips + 1);
    EXPECT_EQ(Clips("fork_stop"), 1);
    EXPECT_FALSE(LiftLoopOn());
}

TEST_F(ForkliftForksTest, LoweringRampsDownToTheFloorAndStopsOnce) {
    LoadYard();
    LiftTo(1.0f);
    const int stops = Clips("fork_stop");
    Hold("down", true);
    float ramp = 0.25f;
    for (int i = 0; i < 25; ++i) {
        const float h = fc->CarriageHeight();
        Steps(1);
        ramp = std::min(ramp + 0.02f, 1.5f);
        ASSERT_NEAR(fc->_forksTargetPosition, std::max(h - 0.05f * ramp, 0.0f), 1e-5f) << "step " << i;
        ASSERT_EQ(fc->_galaJoint->spring.targetPosition, 40.0f);
    }
    EXPECT_TRUE(LiftLoopOn());
    // Letting go above the floor stops the motor with its click, and the
    // carriage where it is, not at the ramp's target centimetres below.
    ASSERT_GT(fc->CarriageHeight() - fc->_forksTargetPosition, 0.03f);
    const float letGo = JointHeight();
    Hold("down", false);
    Steps(1);
    EXPECT_FALSE(LiftLoopOn());
    EXPECT_EQ(Clips("fork_stop"), stops + 1);
    EXPECT_EQ(fc->_galaJoint->spring.targetPosition, 0.0f);
    StepSeconds(1);
    EXPECT_NEAR(JointHeight(), letGo, 0.01f);

    Hold("down", true);
    for (int i = 0; i < 300 && fc->_forksTargetPosition > 0; ++i) {
        Steps(1);
        ASSERT_GE(fc->_forksTargetPosition, 0.0f);
    }
    ASSERT_EQ(fc->_forksTargetPosition, 0.0f);
    StepSeconds(1);
    EXPECT_EQ(Clips("fork_stop"), stops + 2);
    EXPECT_FALSE(LiftLoopOn());
    // Lowered, the forks stay a few centimetres off the floor.
    EXPECT_NEAR(JointHeight(), 0.0f, 0.01f);
}

TEST_F(ForkliftForksTest, HoldingBothLowers) {
    LoadYard();
    LiftTo(1.0f);
    Hold("up", true);
    Hold("down", true);
    const float h = fc->CarriageHeight();
    Steps(1);
    // The lift rule resets the lowering ramp, so it never builds up.
    EXPECT_NEAR(fc->_forksTargetPosition, h - 0.05f * 0.27f, 1e-5f);
    EXPECT_FLOAT_EQ(fc->_currentForkUpSpeed, 0.3f);
}

TEST_F(ForkliftForksTest, CarriageHoldsItsTarget) {
    LoadYard();
    LiftTo(1.5f);
    StepSeconds(1);
    EXPECT_NEAR(JointHeight(), fc->_forksTargetPosition, 0.01f);
    EXPECT_NEAR(fc->CarriageHeight(), fc->_forksTargetPosition, 0.03f);
}

TEST_F(ForkliftForksTest, TiltTogglesBackAndForwardAtATenthPerSecond) {
    LoadYard();
    Transform* carriage = fc->Widelki->transform();
    auto tipsUp = [&] { return Vector3::Dot(carriage->forward(), body()->up()); };
    const int stops = Clips("fork_stop");
    fc->ToggleRotation();
    EXPECT_EQ(fc->_targetRotation, fc->_maximumWychylka);
    Steps(10);
    EXPECT_NEAR(fc->_currentRotation, -0.02f, 1e-5f);
    EXPECT_TRUE(fc->_forksAngleAudioSource->enabled());
    StepSeconds(1);
    EXPECT_EQ(fc->_currentRotation, fc->_maximumWychylka);
    EXPECT_FALSE(fc->_forksAngleAudioSource->enabled());
    EXPECT_EQ(Clips("fork_stop"), stops + 1);
    EXPECT_GT(tipsUp(), 0.08f);
    // The tilting mast part leans with the carriage.
    EXPECT_LT(Quaternion::Angle(fc->Drabinka2->transform()->rotation(), carriage->rotation()), 0.01f);

    fc->ToggleRotation();
    EXPECT_EQ(fc->_targetRotation, 0.0f);
    StepSeconds(1);
    EXPECT_EQ(fc->_currentRotation, 0.0f);
    fc->ToggleRotationFront();
    EXPECT_FLOAT_EQ(fc->_targetRotation, -0.5f * fc->_maximumWychylka);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(fc->_currentRotation, -0.5f * fc->_maximumWychylka);
    EXPECT_LT(tipsUp(), -0.03f);
    fc->ToggleRotationFront();
    EXPECT_EQ(fc->_targetRotation, 0.0f);
}

TEST_F(ForkliftForksTest, InnerMastRisesWithTheCarriageAboveItsPoint) {
    LoadYard();
    fc->drabinkaPoint = 2.15f;
    Transform* stage = fc->Drabinka->transform();
    const Vector3 rest = stage->localPosition();
    Hold("up", true);
    int rising = 0;
    for (int i = 0; i < 600 && fc->_forksTargetPosition < fc->_maximumHeight; ++i) {
        const float h = fc->CarriageHeight();
        Steps(1);
        if (h <= 2.15f) {
            ASSERT_EQ(stage->localPosition().z, rest.z);
            continue;
        }
        ++rising;
        ASSERT_NEAR(stage->localPosition().z, h - 2.15f, 1e-5f);
        ASSERT_EQ(stage->localPosition().x, rest.x);
        ASSERT_EQ(stage->localPosition().y, rest.y);
    }
    EXPECT_GT(rising, 10);
}

TEST_F(ForkliftForksTest, CameraAimFollowsForkHeightAndReversing) {
    LoadYard();
    CameraDrag* camera = fc->_cd.get();
    ASSERT_NE(camera, nullptr);
    Hold("forward", true);
    Steps(1);
    EXPECT_EQ(camera->targetPos, (Vector3{0, 0, 1}));
    Hold("forward", false);
    Hold("brake", true);
    Steps(1);
    EXPECT_EQ(camera->targetPos, (Vector3{0, 0.5f, 1}));
    Hold("brake", false);

    LiftTo(2.5f);
    ASSERT_GE(fc->_forksTargetPosition, 2.0f);
    ASSERT_LE(fc->_forksTargetPosition, 3.0f);
    Hold("brake", true);
    Steps(1);
    EXPECT_NEAR(camera->targetPos.y, 12 * 2.5f / 100, 1e-5f);
    EXPECT_EQ(camera->targetPos.z, -0.5f);
    Steps(8);
    EXPECT_EQ(camera->targetPos, (Vector3{0, 2.5f, -0.5f}));
    Hold("brake", false);
    Hold("forward", true);
    Steps(1);
    EXPECT_EQ(camera->targetPos, (Vector3{0, 0, 0}));
    EXPECT_EQ(fc->_currentBackCameraPos, 0.0f);
}

TEST_F(ForkliftForksTest, ForksCameraSlidesDownWhileTheForksAreRaised) {
    LoadYard();
    Transform* cam = fc->_forksCameraTransform->transform();
    const Vector3 base = fc->_forksCameraBasePosition;
    EXPECT_EQ(cam->localPosition(), base);
    LiftTo(0.6f);
    StepSeconds(2);
    EXPECT_EQ(cam->localPosition(), fc->_forksCameraLoweredPosition);
    Hold("down", true);
    StepSeconds(3);
    Hold("down", false);
    StepSeconds(2);
    EXPECT_EQ(cam->localPosition(), base);
}
}  // namespace
