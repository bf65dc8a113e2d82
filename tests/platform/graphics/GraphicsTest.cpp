#include <cstdlib>
#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Image.h"
#include "support/EngineTest.h"
#include "support/Xvfb.h"

using GraphicsTest = EngineTest;

TEST_F(GraphicsTest, SceneRenderersReachTheRendererThroughTheSeam) {
    ASSERT_TRUE(engine->LoadSceneNow("render_smoke", LoadSceneMode::Single).ok());
    RenderSystem* rs = RenderSystem::Get();
    ASSERT_NE(rs, nullptr);
    rs->SetDrawHeadless(true);
    Frames(1);
    EXPECT_EQ(rs->renderer()->stats().cameras, 1);
    EXPECT_EQ(rs->renderer()->stats().itemsSubmitted, 3);
    // A switched-off renderer and an inactive object are not drawn.
    GameObject::Find("Crate")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject::Find("Barrel")->SetActive(false);
    Frames(1);
    EXPECT_EQ(rs->renderer()->stats().itemsSubmitted, 1);
}

TEST_F(GraphicsTest, MaterialAndMeshCopiesBelongToTheirRenderer) {
    ASSERT_TRUE(engine->LoadSceneNow("render_smoke", LoadSceneMode::Single).ok());
    auto* r = GameObject::Find("Crate")->GetComponent<MeshRenderer>();
    std::shared_ptr<Material> shared = r->sharedMaterial();
    EXPECT_EQ(shared->name, "Crate");
    Material* own = r->material();
    EXPECT_EQ(own->name, "Crate (Instance)");
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(r->material(), own);
    auto* f = GameObject::Find("Crate")->GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> before = f->sharedMesh();
    Mesh* mine = f->mesh();
    EXPECT_NE(mine, before.get());
    mine->SetUVs(std::vector<Vector2>(mine->vertexCount(), Vector2(0.5f, 0.5f)));
    EXPECT_NE(before->uv().front(), Vector2(0.5f, 0.5f));
}

TEST_F(GraphicsTest, CameraProjectsAndUnprojectsScreenPoints) {
    ASSERT_TRUE(engine->LoadSceneNow("render_smoke", LoadSceneMode::Single).ok());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 world{1, 0, 2};
    Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0);
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    // The ray through the point passes through the world point.
    Vector3 toPoint = world - ray.origin;
    EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).magnitude(), 0, 1e-3f);
    // The screen centre looks at what the camera faces.
    Vector3 centre = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 10);
    EXPECT_NEAR(centre.x, 640, 0.5f);
    EXPECT_NEAR(centre.y, 360, 0.5f);
}

TEST(WindowedRun, RendersAPictureOfTheWindowSizeUnderXvfb) {
    REQUIRE_DISPLAY();
    std::string out = (std::filesystem::temp_directory_path() / ("forklift-shot-" + std::to_string(::getpid()) + ".png")).string();
    std::string data = (std::filesystem::temp_directory_path() / ("forklift-shot-data-" + std::to_string(::getpid()))).string();
    std::string cmd = std::string("FORKLIFT_ASSETS=") + FORKLIFT_SOURCE_DIR + "/tests/data " + FORKLIFT_GAME_BINARY +
                      " --scene render_smoke --windowed 640x360 --frames 20 --data-dir " + data +
                      " --screenshot " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto bytes = ReadBinaryFile(out);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    Result<Image> image = Image::DecodePng(bytes->data(), bytes->size(), out);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 360);
    // Not blank: the boxes and the floor differ clearly from the sky.
    double sum = 0, sumSq = 0;
    int n = 0;
    for (int y = 0; y < image->height(); y += 4) {
        for (int x = 0; x < image->width(); x += 4) {
            Color c = image->GetPixel(x, y);
            double l = 0.3 * c.r + 0.6 * c.g + 0.1 * c.b;
            sum += l;
            sumSq += l * l;
            ++n;
        }
    }
    double mean = sum / n;
    EXPECT_GT(sumSq / n - mean * mean, 0.002);
    std::filesystem::remove(out);
    std::filesystem::remove_all(data);
}
