// The orbit camera: quadrant turns that settle, the wall set for each view,
// pausing, zoom limits, pinch, pan before a forklift is entered, swipes
// after it, the outside look of the building, and the follow spring.
#include <cmath>
#include <functional>
#include <utility>

#include "CameraFixture.h"

namespace {
class CameraDragTest : public CameraFixture {
protected:
    // A mouse drag from the middle of the screen, released the frame after.
    void SwipeBy(float dx, float dy) {
        Step("mouse down 640 360");
        Step("mouse move " + std::to_string(640 + dx) + " " + std::to_string(360 + dy));
        Step("mouse up " + std::to_string(640 + dx) + " " + std::to_string(360 + dy));
    }
    float CameraYaw() const { return drag->transform()->localEulerAngles().y; }
    float PivotYaw() const { return pivot->localEulerAngles().y; }
    static void ExpectAngles(Vector3 actual, Vector3 expected) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0, 1e-3f) << i;
    }
};

TEST_F(CameraDragTest, TurnsVisitTheQuadrantsInOrderAndSettleOnThePivot) {
    Begin();
    EXPECT_EQ(ShownWalls(), "Walls45");
    const struct {
        bool right;
        int quadrants[4];
    } tours[] = {{true, {315, 225, 135, 45}}, {false, {135, 225, 315, 45}}};
    for (const auto& tour : tours) {
        for (int q : tour.quadrants) {
            drag->SetCameraRight(tour.right);
            EXPECT_EQ(drag->_cameraPosition, q);
            EXPECT_NEAR(PivotYaw(), q, 1e-3f);
            // The walls switch with the order, before the camera has turned.
            EXPECT_EQ(ShownWalls(), "Walls" + std::to_string(q));
            Seconds(2);
            EXPECT_FALSE(drag->_cameraMoving) << q;
            EXPECT_NEAR(Mathf::DeltaAngle(CameraYaw(), static_cast<float>(q)), 0, 1e-3f) << q;
            EXPECT_NEAR(drag->transform()->localEulerAngles().x, 30, 1e-3f);
            ExpectAngles(drag->_lastIsoVector, {30, static_cast<float>(q), 0});
            EXPECT_EQ(ShownWalls(), "Walls" + std::to_string(q));
        }
    }
}

TEST_F(CameraDragTest, ASlowTurnAtAHighFrameRateStillSettles) {
    Begin();
    // The construction turn rate at 240 frames a second: steps so small
    // that the eased rotation stops a few float steps short of the pivot.
    drag->rotationSpeed = 0.1f;
    drag->SetCameraRight(false);
    // Easing 90 degrees down to a tenth at 0.1 of the rest per second takes about 68 s.
    for (int frame = 0; frame < 80 * 240 && drag->_cameraMoving; ++frame) engine->Frame(1.0 / 240);
    EXPECT_FALSE(drag->_cameraMoving);
    EXPECT_NEAR(Mathf::DeltaAngle(CameraYaw(), 135), 0, 1e-3f);
}

TEST_F(CameraDragTest, WallSetsCoverTheYawSectors) {
    Begin();
    const struct {
        float yaw;
        const char* shown;
    } cases[] = {{-0.5f, "Walls45"}, {0, "Walls45"},      {89.9f, "Walls45"},   {90, "Walls135"},
                 {179.9f, "Walls135"}, {180, "Walls225"}, {269.9f, "Walls225"}, {270, "Walls315"},
                 {359.9f, "Walls315"}, {360, ""},         {-1, ""}};
    for (const auto& c : cases) {
        drag->HideWalls(c.yaw);
        EXPECT_EQ(ShownWalls(), c.shown) << c.yaw;
    }
}

TEST_F(CameraDragTest, TopWallsReplaceTheIsoSetAFifthOfASecondAfterTheSwitch) {
    Begin();
    drag->SetCameraTopView();
    Seconds(0.15);
    EXPECT_EQ(ShownWalls(), "Walls45");
    Seconds(0.1);
    EXPECT_EQ(ShownWalls(), "WallsTop");
    // Back to iso at once, and a further reset in the top view restarts the wait.
    drag->SetCameraIsometricView();
    EXPECT_EQ(ShownWalls(), "Walls45");
    drag->SetCameraTopView();
    Seconds(0.1);
    drag->ResetWalls();
    Seconds(0.15);
    EXPECT_EQ(ShownWalls(), "Walls45");
    Seconds(0.1);
    EXPECT_EQ(ShownWalls(), "WallsTop");
    // The tilt up settles looking straight down.
    Seconds(2);
    EXPECT_FALSE(drag->_cameraMoving);
    EXPECT_NEAR(drag->transform()->eulerAngles().x, 90, 1e-3f);
    EXPECT_EQ(ShownWalls(), "WallsTop");
}

TEST_F(CameraDragTest, WhilePausedOnlyResetAndIsoRotationNowChangeTheView) {
    Transform* target = GameObject::Create("Target")->transform();
    drag->target = target;
    Begin();
    drag->SetCameraRight(true);
    Seconds(2);
    drag->SetCameraTopView();
    Seconds(2);
    Time::SetTimeScale(0);
    const Quaternion rotation = drag->transform()->rotation();
    const Vector3 position = drag->transform()->position();
    const Vector3 pivotAngles = pivot->localEulerAngles();
    target->SetPosition({5, 0, 5});
    drag->SetCameraIsometricView();
    drag->SetCameraFPP();
    drag->SetCameraRight(true);
    drag->SetCameraRight(false);
    drag->SetCameraTopView();
    Step("wheel 3");
    Frames(30);
    ExpectAngles(pivot->localEulerAngles(), pivotAngles);
    EXPECT_TRUE(drag->_topCamera);
    EXPECT_EQ(drag->_cameraPosition, 315);
    EXPECT_TRUE(cam->enabled());
    EXPECT_EQ(ShownWalls(), "WallsTop");
    EXPECT_EQ(drag->transform()->rotation(), rotation);
    EXPECT_EQ(drag->transform()->position(), position);
    EXPECT_EQ(cam->orthographicSize, 5);

    drag->ResetCameraToDefault();
    EXPECT_TRUE(drag->_isoCamera);
    ExpectAngles(pivot->localEulerAngles(), {30, 315, 0});
    EXPECT_EQ(ShownWalls(), "Walls315");
    Frames(10);
    // It does not turn until the game runs again.
    EXPECT_EQ(drag->transform()->rotation(), rotation);
    drag->SetIsoRotationNow();
    EXPECT_EQ(drag->transform()->rotation(), Quaternion::Euler(30, 45, 0));
}

TEST_F(CameraDragTest, FirstPersonViewIgnoresTurnsAndZoom) {
    Begin();
    drag->SetCameraFPP();
    EXPECT_FALSE(cam->enabled());
    EXPECT_TRUE(drag->_fppCamera);
    drag->SetCameraRight(false);
    EXPECT_EQ(drag->_cameraPosition, 45);
    EXPECT_NEAR(PivotYaw(), 45, 1e-3f);
    Step("wheel 2");
    EXPECT_EQ(cam->orthographicSize, 5);
    drag->ResetCameraToDefault();
    EXPECT_TRUE(drag->_isoCamera);
    EXPECT_TRUE(cam->enabled());
}

TEST_F(CameraDragTest, LeavingFirstPersonTurnsOnFromTheFirstQuadrant) {
    Begin();
    drag->SetCameraRight(false);
    drag->SetCameraRight(false);
    Seconds(2);
    ASSERT_EQ(drag->_cameraPosition, 225);
    // What the interface's view cycle does on its way back to iso.
    drag->SetCameraFPP();
    drag->SetCameraIsometricView();
    drag->SetIsoRotationNow();
    EXPECT_NEAR(Mathf::DeltaAngle(CameraYaw(), 45), 0, 1e-3f);
    Frames(2);
    EXPECT_EQ(ShownWalls(), "Walls45");
    // A right turn from the view that shows goes to 315, not back to 135.
    drag->SetCameraRight(true);
    EXPECT_EQ(drag->_cameraPosition, 315);
    drag->SetCameraRight(false);
    drag->ResetCameraToDefault();
    EXPECT_NEAR(PivotYaw(), 45, 1e-3f);
}

TEST_F(CameraDragTest, ZoomStaysWithinItsLimitsAndTheMaximumWinsWhenTheyCross) {
    Begin();
    const struct {
        float minimum, maximum;
        int wheelSteps;
        float size;
    } cases[] = {
        {2, 8, 1, 4.8f}, {2, 8, -2, 5.4f}, {2, 8, 100, 2}, {2, 8, -100, 8}, {6, 4, 1, 4}, {6, 4, -1, 4},
    };
    for (const auto& c : cases) {
        drag->minimumCameraSize = c.minimum;
        drag->maximumCameraSize = c.maximum;
        cam->orthographicSize = 5;
        Step("wheel " + std::to_string(c.wheelSteps));
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.minimum << ".." << c.maximum << " " << c.wheelSteps;
    }
    drag->minimumCameraSize = 2;
    drag->maximumCameraSize = 8;
    cam->orthographicSize = 5;
    // Spreading two fingers from 100 to 200 pixels apart zooms in by one.
    Step("finger down 1 590 360");
    Run("finger down 2 690 360");
    Frames(1);
    Run("finger move 1 540 360");
    Step("finger move 2 740 360");
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-4f);
    Run("finger move 1 0 360");
    Step("finger move 2 1280 360");
    EXPECT_EQ(cam->orthographicSize, 2);
    Run("finger up 1 0 360");
    Step("finger up 2 1280 360");
    // Held controls and a locked camera stop the zoom.
    ui->SetControlPressed("forward", true);
    Step("wheel -3");
    ui->SetControlPressed("forward", false);
    ui->_cameraControlLocked = true;
    Step("wheel -3");
    EXPECT_EQ(cam->orthographicSize, 2);
    ui->_cameraControlLocked = false;
    Step("wheel -3");
    EXPECT_NEAR(cam->orthographicSize, 2.6f, 1e-4f);
}

TEST_F(CameraDragTest, BeforeAForkliftIsEnteredADragPansAndASwipeDoesNothing) {
    Begin();
    Seconds(0.5);
    const Vector3 grabbed = cam->ScreenToWorldPoint({640, 360, 0});
    Step("mouse down 640 360");
    Step("mouse move 740 300");
    Seconds(1);
    // The grabbed world point has stayed under the pointer.
    EXPECT_LT((cam->ScreenToWorldPoint({740, 300, 0}) - grabbed).magnitude(), 0.01f);
    EXPECT_GT((pivot->position() - Vector3{}).magnitude(), 1);
    Step("mouse up 740 300");
    EXPECT_EQ(drag->_cameraPosition, 45);
    EXPECT_FALSE(drag->_cameraMoving);

    drag->SetVehicleMode(true);
    const Vector3 parked = pivot->position();
    Step("mouse down 640 360");
    Step("mouse move 540 360");
    Seconds(0.5);
    EXPECT_EQ(pivot->position(), parked);
    Step("mouse up 540 360");
    EXPECT_EQ(drag->_cameraPosition, 315);
}

TEST_F(CameraDragTest, SwipesTurnAndSwitchViewsUnlessSomethingHoldsTheCamera) {
    drag->SetVehicleMode(true);
    Begin();
    SwipeBy(-100, 0);
    EXPECT_EQ(drag->_cameraPosition, 315);
    SwipeBy(100, 0);
    EXPECT_EQ(drag->_cameraPosition, 45);
    SwipeBy(0, -100);
    EXPECT_TRUE(drag->_topCamera);
    SwipeBy(0, 100);
    EXPECT_TRUE(drag->_isoCamera);

    const std::pair<const char*, std::function<void(bool)>> holds[] = {
        {"controls locked", [this](bool on) { ui->_controlsLocked = on; }},
        {"camera locked", [this](bool on) { ui->_cameraControlLocked = on; }},
        {"control held", [this](bool on) { ui->SetControlPressed("up", on); }},
        {"free rotation", [this](bool on) { on ? drag->RotationModeFreeOn() : drag->RotationModeFreeOff(); }},
    };
    for (const auto& [what, hold] : holds) {
        hold(true);
        SwipeBy(-100, 0);
        EXPECT_EQ(drag->_cameraPosition, 45) << what;
        hold(false);
    }
    // Free rotation still lets up and down through.
    drag->RotationModeFreeOn();
    SwipeBy(0, -100);
    EXPECT_TRUE(drag->_topCamera);
}

TEST_F(CameraDragTest, APinchBlocksSwipesUntilItsDelayRunsOut) {
    drag->SetVehicleMode(true);
    Begin();
    Step("finger down 1 590 360");
    Run("finger down 2 690 360");
    Frames(1);
    Step("finger move 2 700 360");
    Run("finger up 1 590 360");
    Step("finger up 2 700 360");
    EXPECT_TRUE(drag->_pinching);
    SwipeBy(-100, 0);
    EXPECT_EQ(drag->_cameraPosition, 45);
    Seconds(0.5);
    EXPECT_FALSE(drag->_pinching);
    SwipeBy(-100, 0);
    EXPECT_EQ(drag->_cameraPosition, 315);
}

TEST_F(CameraDragTest, TheOutsideLookHidesEveryWallSetUntilTheForkliftIsInside) {
    GameObject* outside = GameObject::Create("Outside");
    outside->SetActive(false);
    drag->_playerOutsideState = outside;
    Begin();
    EXPECT_EQ(ShownWalls(), "");
    EXPECT_TRUE(outside->activeSelf());

    drag->PlayerIsInside();
    drag->PlayerIsInside();
    EXPECT_FALSE(outside->activeSelf());
    EXPECT_EQ(ShownWalls(), "Walls45");
    int insideLines = 0;
    for (const LogLine& line : LogCapture::Lines()) insideLines += line.text == "PlayerInsideCalled";
    EXPECT_EQ(insideLines, 1);

    // Leaving keeps the view's walls and shows the outside look with them.
    drag->PlayerIsOutside();
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_EQ(ShownWalls(), "Walls45");
    EXPECT_EQ(LogCapture::Lines().back().text, "PlayerOutsideCalled");
}

TEST_F(CameraDragTest, FollowsTheAimPointSmoothlyWithoutOvershoot) {
    Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition({4, 0, 6});
    target->SetEulerAngles({0, 90, 0});
    drag->target = target;
    drag->targetPos = {0, 0, 1};
    drag->modifierTargetPos = {0, -2.2f, 0};
    Begin();
    // One metre ahead of a target facing +X, 2.2 m lower.
    const Vector3 aim{5, -2.2f, 6};
    float last = (drag->transform()->position() - aim).magnitude();
    float largestStep = 0;
    for (int frame = 0; frame < 360; ++frame) {
        const Vector3 before = drag->transform()->position();
        Frames(1);
        const Vector3 now = drag->transform()->position();
        const float left = (now - aim).magnitude();
        ASSERT_LE(left, last + 1e-5f) << frame;
        largestStep = std::max(largestStep, (now - before).magnitude());
        last = left;
        EXPECT_EQ(pivot->position(), now);
    }
    EXPECT_LT(last, 0.01f);
    // About 8 m covered in steps of at most a fifth of a metre.
    EXPECT_LT(largestStep, 0.2f);
    // Not following, it eases to the pivot ten times quicker.
    drag->ToggleCameraNoFollow();
    pivot->SetPosition({0, 0, 0});
    Seconds(0.6);
    EXPECT_LT(drag->transform()->position().magnitude(), 0.01f);
}
}  // namespace
