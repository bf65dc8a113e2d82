// The camera rig prefab in a walled room with the real forklift and the
// interface: the forklift takes the camera into vehicle mode, the camera
// follows it while it drives, and a mouse swipe goes through the rig's
// detector to turn the view and switch the walls.
#include <string>

#include "camera/CameraDrag.h"
#include "camera/SwipeManager.h"
#include "forklift/Forklift_Controller.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"
#include "support/TestPaths.h"

namespace {
class CameraRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetDpi(0);
        std::vector<std::string> roots = Assets::Roots();
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/camera");
        Assets::SetRoots(roots);
        Run("load camera_room");
        Frames(1);
        GameObject* camera = GameObject::Find("CameraRig/Main Camera");
        ASSERT_NE(camera, nullptr);
        drag = camera->GetComponent<CameraDrag>();
        cam = camera->GetComponent<Camera>();
        ui = GameObject::Find("UI Root")->GetComponent<UIManager>();
        ASSERT_TRUE(ui->_fController);
        forks = ui->_fController->Widelki->transform();
    }

    std::string ShownWalls() const {
        std::string shown;
        for (const char* name : {"WallsTop", "Walls45", "Walls135", "Walls225", "Walls315"}) {
            if (GameObject::Find(name)) shown += (shown.empty() ? "" : "+") + std::string(name);
        }
        return shown;
    }
    Vector3 FollowPoint() const { return forks->TransformPoint(drag->targetPos + drag->modifierTargetPos); }

    CameraDrag* drag = nullptr;
    Camera* cam = nullptr;
    UIManager* ui = nullptr;
    Transform* forks = nullptr;
};

TEST_F(CameraRigTest, TheRigIsWiredAndTheEnteredForkliftTakesTheCamera) {
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(drag->_rotationTarget.get(), GameObject::Find("CameraRig/CameraPivot")->transform());
    ASSERT_TRUE(drag->_walls225 && drag->_wallsTop);
    EXPECT_EQ(drag->_walls225->name(), "Walls225");
    EXPECT_EQ(drag->_wallsTop->name(), "WallsTop");
    EXPECT_EQ(drag->_uiManager.get(), ui);
    EXPECT_EQ(SwipeManager::instance.get(), GameObject::Find("CameraRig")->GetComponent<SwipeManager>());
    EXPECT_TRUE(SwipeManager::autoDetectSwipes);
    EXPECT_TRUE(drag->VehicleMode());
    EXPECT_EQ(drag->target.get(), forks);
    EXPECT_EQ(ShownWalls(), "Walls45");
    // The interface's start size lies within the zoom limits.
    EXPECT_GE(cam->orthographicSize, drag->minimumCameraSize);
    EXPECT_LE(cam->orthographicSize, drag->maximumCameraSize);
}

TEST_F(CameraRigTest, TheCameraFollowsTheDrivingForkliftWithoutJumps) {
    Seconds(3);
    EXPECT_LT((drag->transform()->position() - FollowPoint()).magnitude(), 0.05f);
    const Vector3 startAim = FollowPoint();
    ui->SetControlPressed("forward", true);
    float largestStep = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const Vector3 before = drag->transform()->position();
        Frames(1);
        largestStep = std::max(largestStep, (drag->transform()->position() - before).magnitude());
    }
    ui->SetControlPressed("forward", false);
    const float driven = (FollowPoint() - startAim).magnitude();
    ASSERT_GT(driven, 2) << "the forklift did not drive";
    // At 60 frames a second the camera moves a few centimetres a frame.
    EXPECT_LT(largestStep, 0.1f);
    Seconds(4);
    EXPECT_LT((drag->transform()->position() - FollowPoint()).magnitude(), 0.05f);
    EXPECT_EQ(GameObject::Find("CameraRig/CameraPivot")->transform()->position(), drag->transform()->position());
}

TEST_F(CameraRigTest, AMouseSwipeTurnsTheViewAndTheWallsFollow) {
    Run("mouse down 700 400");
    Frames(1);
    Run("mouse move 560 400");
    Frames(1);
    Run("mouse up 560 400");
    Frames(1);
    EXPECT_EQ(drag->_cameraPosition, 315);
    EXPECT_EQ(ShownWalls(), "Walls315");
    Seconds(2);
    EXPECT_FALSE(drag->_cameraMoving);
    EXPECT_NEAR(drag->transform()->eulerAngles().y, 315, 1e-3f);
    // A downward swipe looks from above; the top walls come a moment later.
    Run("mouse down 640 500");
    Frames(1);
    Run("mouse move 640 300");
    Frames(1);
    Run("mouse up 640 300");
    Frames(1);
    EXPECT_TRUE(drag->_topCamera);
    Seconds(0.3);
    EXPECT_EQ(ShownWalls(), "WallsTop");
}
}  // namespace
