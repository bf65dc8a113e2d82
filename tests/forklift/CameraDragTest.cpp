// The orbit camera: quadrant steps, following its target with the aim
// offset, and standing still while the game is paused.
#include "ForkliftFixture.h"
#include "camera/CameraDrag.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"

namespace {
// Builds a pivot, a camera and a target by hand, with no level. The target stands at (4, 0, 6) and
// is turned 90 degrees, so its own forward points along world +X and mixing up local and world
// offsets shows.
class CameraDragTest : public ForkliftFixture {
protected:
    void SetUp() override {
        ForkliftFixture::SetUp();
        pivot = GameObject::Create("Pivot")->transform();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographic = true;
        drag = cam->AddComponent<CameraDrag>();
        drag->_rotationTarget = pivot;
        drag->rotationSpeed = 6;
        target = GameObject::Create("Target")->transform();
        target->SetPosition({4, 0, 6});
        target->SetEulerAngles({0, 90, 0});
        drag->target = target;
        Steps(1);
    }
    Transform* camera() const { return drag->transform(); }

    Transform* pivot = nullptr;
    Transform* target = nullptr;
    CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, QuadrantsStepRoundBothWays) {
    int q = 45;
    // Each result is fed back in, so the list is a walk: turning right takes off 90 degrees and 45
    // wraps to 315. The next loop adds 90 and wraps from 315 to 45.
    for (int expected : {315, 225, 135, 45}) EXPECT_EQ(q = CameraDrag::NextQuadrant(q, true), expected);
    for (int expected : {135, 225, 315, 45}) EXPECT_EQ(q = CameraDrag::NextQuadrant(q, false), expected);
    // An angle that is no quadrant falls back to 45 whichever way it is turned.
    EXPECT_EQ(CameraDrag::NextQuadrant(90, true), 45);
    EXPECT_EQ(CameraDrag::NextQuadrant(90, false), 45);
}

TEST_F(CameraDragTest, FollowsTheAimPointInTheTargetsFrame) {
    // One unit along the target's forward, which the yaw of 90 turns into world (1, 0, 0), so the
    // aim point is (5, 0, 6).
    drag->targetPos = {0, 0, 1};
    // The camera eases towards its goal, so it needs time to come within a centimetre.
    StepSeconds(6);
    // One metre ahead of a target facing +X.
    EXPECT_LT((camera()->position() - Vector3{5, 0, 6}).magnitude(), 0.01f);
    EXPECT_LT((pivot->position() - camera()->position()).magnitude(), 1e-4f);
    // Without a follow target it eases to the pivot, ten times quicker.
    drag->target = nullptr;
    pivot->SetPosition({0, 0, 0});
    StepSeconds(1);
    EXPECT_LT(camera()->position().magnitude(), 0.01f);
}

TEST_F(CameraDragTest, PausedItNeitherFollowsNorTurns) {
    // Lets the camera settle first, so that a later change of position cannot be left over from
    // the approach.
    StepSeconds(6);
    const Vector3 before = camera()->position();
    Time::SetTimeScale(0);
    target->SetPosition({-3, 0, -3});
    // The turn must be dropped and not saved up: after the pause a single new turn gives 315,
    // where a remembered one would have made it 225.
    drag->SetCameraRight(true);
    drag->SetCameraTopView();
    Frames(30);
    EXPECT_EQ(camera()->position(), before);
    EXPECT_EQ(drag->_cameraPosition, 45);
    EXPECT_TRUE(drag->_isoCamera);
    Time::SetTimeScale(1);
    drag->SetCameraRight(true);
    EXPECT_EQ(drag->_cameraPosition, 315);
    StepSeconds(6);
    // The quadrant number changes at once but the camera turns gradually, hence the wait and the
    // tolerance.
    EXPECT_NEAR(camera()->eulerAngles().y, 315, 0.2f);
    EXPECT_EQ(drag->_lastIsoVector, (Vector3{30, 315, 0}));
}

TEST_F(CameraDragTest, FirstPersonViewIgnoresTurns) {
    drag->SetCameraFPP();
    EXPECT_FALSE(drag->GetComponent<Camera>()->enabled());
    drag->SetCameraRight(false);
    // Turning left from 45 would give 135, so an unchanged number shows the call was ignored.
    EXPECT_EQ(drag->_cameraPosition, 45);
    EXPECT_TRUE(drag->_fppCamera);
    drag->ResetCameraToDefault();
    EXPECT_TRUE(drag->_isoCamera);
    EXPECT_TRUE(drag->GetComponent<Camera>()->enabled());
}
}  // namespace
