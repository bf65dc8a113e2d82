/*
 * Presses F12 three times with a camera that draws into a texture, and checks that the pictures
 * are numbered from 0 without gaps and have the texture's size.
 */
#include <filesystem>

#include "camera/CameraScreenshot.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "support/EngineTest.h"

using CameraScreenshotTest = EngineTest;

TEST_F(CameraScreenshotTest, EachKeyPressWritesTheNextNumberedPicture) {
    GameObject* go = GameObject::Create("Shooter");
    auto* cam = go->AddComponent<Camera>();
    cam->targetTexture = TextureAssets::RenderTarget("Backdrop", 320, 180);
    auto* shot = go->AddComponent<CameraScreenshot>();
    shot->_camera = cam;
    Frames(1);
    // Press and release each get a frame of their own, so the three rounds count as separate
    // presses.
    for (int i = 0; i < 3; ++i) {
        Run("key F12 down");
        Frames(1);
        Run("key F12 up");
        Frames(1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::filesystem::exists(dataDir + "/Backgrounds/" + std::to_string(i) + ".png")) << i;
    }
    // After 0, 1 and 2 the counter stands at 3, the next number, which has no picture yet.
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/Backgrounds/3.png"));
    EXPECT_EQ(shot->fileCounter, 3);
    auto bytes = ReadBinaryFile(dataDir + "/Backgrounds/0.png");
    ASSERT_TRUE(bytes.ok());
    Result<Image> image = Image::DecodePng(bytes->data(), bytes->size(), "0.png");
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->width(), 320);
    EXPECT_EQ(image->height(), 180);
}
