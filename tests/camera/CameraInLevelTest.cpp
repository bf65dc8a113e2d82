// The orbit camera in a compiled level of the game: after each turn the wall
// set that shows is the one whose low walls stand between the camera, as it
// really looks, and the forklift.
#include <cmath>
#include <string>

#include "camera/CameraDrag.h"
#include "level/LevelFile.h"
#include "level/LevelWalls.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace {
class CameraInLevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetDpi(0);
        Status loaded = engine->LoadSceneNow("1", LoadSceneMode::Single);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        Frames(1);
        drag = GameObject::Find("CameraRig/Main Camera")->GetComponent<CameraDrag>();
    }

    // The yaw of the one wall set that shows, or -1.
    static int ShownView() {
        int shown = -1;
        for (int view : LevelWalls::kViews) {
            if (!GameObject::Find(LevelWalls::SetName(view))) continue;
            if (shown != -1) return -1;
            shown = view;
        }
        return shown;
    }

    CameraDrag* drag = nullptr;
};

TEST_F(CameraInLevelTest, TheWallsBetweenTheCameraAndTheForkliftAreTheLowOnes) {
    Result<LevelFile> level = LevelFile::Load("1");
    ASSERT_TRUE(level.ok()) << level.error();
    LevelWalls walls(*level, "#fff", "#000", "#f00");
    ASSERT_TRUE(drag->target);
    for (int turn = 0; turn < 4; ++turn) {
        Seconds(2);
        ASSERT_FALSE(drag->_cameraMoving);
        const int view = ShownView();
        ASSERT_EQ(view, drag->_cameraPosition);
        // Walk from the forklift's cell towards the camera to the first wall.
        const Vector3 toCamera = -drag->transform()->forward();
        const int dc = toCamera.x > 0 ? 1 : -1;
        const int dr = toCamera.z > 0 ? -1 : 1;  // rows run south
        const Vector3 at = drag->target->position();
        int col = static_cast<int>(std::floor(at.x / LevelFile::kCellSize));
        int row = level->height() - 1 - static_cast<int>(std::floor(at.z / LevelFile::kCellSize));
        while (level->Inside(col, row) && level->KindOf(level->At(col, row)) != CellKind::Wall) {
            col += dc;
            row += dr;
        }
        ASSERT_TRUE(level->Inside(col, row)) << "no wall towards the camera of view " << view;
        EXPECT_FALSE(walls.TallIn(view, col, row)) << "view " << view << " wall " << col << "," << row;
        drag->SetCameraRight(true);
    }
}
}  // namespace
