/*
 * Checks the drawing layer in two ways. The in-process cases load the small render_smoke scene,
 * change something on its objects or in the engine, step whole frames and then read the renderer's
 * counters, so they judge what was submitted and not how it looks. The windowed cases start the
 * game binary as a separate process, have it save a screenshot and measure that picture. The
 * counters describe the frame just run, so a change must be followed by a frame before they are
 * read.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Image.h"
#include "support/EngineTest.h"
#include "support/Xvfb.h"
#include "support/TestPaths.h"

using GraphicsTest = EngineTest;

// The second count is 1 and not 3 + 1 = 4, because the counters start afresh with the frame. Of
// the three items the crate and the barrel drop out, each by a different switch: the component's
// own and the object's.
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
    // Taken before material() is called, so the test still holds the original to compare with the
    // renderer's own copy.
    std::shared_ptr<Material> shared = r->sharedMaterial();
    EXPECT_EQ(shared->name, "Crate");
    Material* own = r->material();
    EXPECT_EQ(own->name, "Crate (Instance)");
    EXPECT_NE(own, shared.get());
    // The copy is made once: a second call must hand back the same pointer, or changes written
    // through an earlier one would be lost.
    EXPECT_EQ(r->material(), own);
    auto* f = GameObject::Find("Crate")->GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> before = f->sharedMesh();
    Mesh* mine = f->mesh();
    EXPECT_NE(mine, before.get());
    // One UV per vertex, all at the centre. The shared mesh must not pick this up, which the next
    // check sees because its first UV starts out as something else.
    mine->SetUVs(std::vector<Vector2>(mine->vertexCount(), Vector2(0.5f, 0.5f)));
    EXPECT_NE(before->uv().front(), Vector2(0.5f, 0.5f));
}

// Projects a point and brings it back. The z of the screen point carries the depth, which
// ScreenToWorldPoint needs to choose one point among those lying behind the same pixel.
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
    // The cross product of two parallel vectors is zero, so this holds when the world point lies
    // along the ray's direction from its origin.
    EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).magnitude(), 0, 1e-3f);
    // The screen centre looks at what the camera faces.
    Vector3 centre = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 10);
    // Half of a 1280 by 720 screen; a point straight ahead must land there at whatever distance,
    // here 10 units.
    EXPECT_NEAR(centre.x, 640, 0.5f);
    EXPECT_NEAR(centre.y, 360, 0.5f);
}

namespace {
// The smoke scene with its camera drawing into a render texture, drawn by
// the counting renderer.
RenderSystem& PreviewScene(Engine& engine) {
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(engine.LoadSceneNow("render_smoke", LoadSceneMode::Single).ok());
    Camera::main()->targetTexture = TextureAssets::RenderTarget("test_preview", 400, 300);
    RenderSystem& rs = *RenderSystem::Get();
    rs.SetDrawHeadless(true);
    return rs;
}
}  // namespace

// Each step ends in one of two ways: the camera draws (cameras 1, kept pictures 0) or its earlier
// picture is kept (cameras 0, kept pictures 1).
TEST_F(GraphicsTest, RenderTextureCamerasDrawOnlyWhenWhatTheySeeChanged) {
    RenderSystem& rs = PreviewScene(*engine);
    Camera* camera = Camera::main();
    GameObject* crate = GameObject::Find("Crate");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The steps run in order on one scene and build on each other. "Nothing changed" needs the
    // picture drawn just before it, and "and again" changes nothing itself but still draws,
    // because redrawEveryFrame stays set from the step above.
    const Step steps[] = {
        {"first picture", [] {}, true},
        {"nothing changed", [] {}, false},
        {"the crate moved", [&] { crate->transform()->SetPosition({0.2f, 0.5f, 0}); }, true},
        {"standing still again", [] {}, false},
        {"its colour changed", [&] { crate->GetComponent<MeshRenderer>()->material()->color = Color::red(); }, true},
        {"something far out of view moved", [&] {
             GameObject::Find("Barrel")->transform()->SetPosition({200, 0, 200});
         }, true},  // it left the view: the picture changes once
        {"it moves on out there", [&] { GameObject::Find("Barrel")->transform()->SetPosition({220, 0, 200}); }, false},
        {"the sun turned", [] { GameObject::Find("Sun")->transform()->SetEulerAngles({60, -30, 0}); }, true},
        {"the quality changed", [&] { engine->SetQualityLevel(1); }, true},
        {"the camera turned", [&] { camera->transform()->SetEulerAngles({42, 45, 0}); }, true},
        {"the camera asks for every frame", [&] { camera->redrawEveryFrame = true; }, true},
        {"and again", [] {}, true},
    };
    for (const Step& step : steps) {
        step.change();
        // Exactly one frame for each step, so the counters belong to that step's change alone.
        Frames(1);
        EXPECT_EQ(rs.renderer()->stats().cameras, step.drawn ? 1 : 0) << step.what;
        EXPECT_EQ(rs.keptPictures(), step.drawn ? 0 : 1) << step.what;
    }
}

TEST_F(GraphicsTest, BodiesGetBlobShadowsOnlyAtLowAndMedium) {
    ASSERT_TRUE(engine->LoadSceneNow("render_smoke", LoadSceneMode::Single).ok());
    RenderSystem& rs = *RenderSystem::Get();
    rs.SetDrawHeadless(true);
    // The crate becomes the scene's one physics body; without this no quality level would add a
    // blob.
    GameObject::Find("Crate")->AddComponent<Rigidbody>();
    const int renderers = 3;
    for (int quality = 0; quality <= 3; ++quality) {
        // Levels 0 and 1 submit 3 + 1 = 4 items, levels 2 and 3 submit the plain 3.
        engine->SetQualityLevel(quality);
        Frames(1);
        // One blob for the one body; the floor and the barrel have none.
        EXPECT_EQ(rs.renderer()->stats().itemsSubmitted, renderers + (quality < 2 ? 1 : 0)) << "quality " << quality;
    }
    GameObject::Find("Sun")->GetComponent<Light>()->shadows = false;
    // The loop ended at level 3, which draws no blobs anyway. Going back to 0, where the loop
    // counted 4 items, makes the switched-off sun shadows the cause of the missing one.
    engine->SetQualityLevel(0);
    Frames(1);
    EXPECT_EQ(rs.renderer()->stats().itemsSubmitted, renderers) << "no sun shadows, no blobs";
}

TEST_F(GraphicsTest, TheQualityChoiceAnswersAtOnceWithoutAScreen) {
    engine->SetQualityLevel(2);
    // -1 is no quality level, so it would show that the callback had not run. No frame is stepped
    // before the check: the callback must be called inside ProbeQuality itself, with the level
    // already set.
    int chosen = -1;
    RenderSystem::Get()->ProbeQuality([&](int level) { chosen = level; });
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(RenderSystem::Get()->probingQuality());
    EXPECT_EQ(automation->Execute("render quality")["value"], Json({{"level", 2}, {"probing", false}}));
}

namespace {
// Runs the game in a window for some frames and reads back its screenshot.
Image Screenshot(const std::string& scene, const std::string& assets, int width, int height, int frames) {
    // The process id and the scene name keep test processes running side by side, and different
    // scenes in one process, from writing to the same files.
    std::string tag = std::to_string(::getpid()) + "-" + scene;
    std::string out = (std::filesystem::temp_directory_path() / ("forklift-shot-" + tag + ".png")).string();
    std::string data = (std::filesystem::temp_directory_path() / ("forklift-shot-data-" + tag)).string();
    // An empty `assets` leaves FORKLIFT_ASSETS out of the command, so this call does not choose
    // the asset folder.
    std::string cmd = (assets.empty() ? std::string() : "FORKLIFT_ASSETS=" + assets + " ") + TestPaths::GameBinary() +
                      " --scene " + scene + " --windowed " + std::to_string(width) + "x" + std::to_string(height) +
                      " --frames " + std::to_string(frames) + " --data-dir " + data + " --screenshot " + out +
                      " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Read into memory before the files are removed. Removing a screenshot that was never written
    // is no error, so a failed run is cleaned up the same way.
    auto bytes = ReadBinaryFile(out);
    std::filesystem::remove(out);
    std::filesystem::remove_all(data);
    // A missing or undecodable screenshot becomes a default Image, and the caller's size checks
    // report it.
    if (!bytes.ok()) return Image();
    Result<Image> image = Image::DecodePng(bytes->data(), bytes->size(), out);
    return image.ok() ? *image : Image();
}

// Variance of the brightness over a grid of samples: a blank picture has none.
double BrightnessVariance(const Image& image) {
    double sum = 0, sumSq = 0;
    int n = 0;
    // Every fourth pixel both ways is enough: a 640 by 360 picture gives 160 * 90 = 14400 samples.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            Color c = image.GetPixel(x, y);
            // The weights add up to 1, so brightness stays within the range of the channels.
            double l = 0.3 * c.r + 0.6 * c.g + 0.1 * c.b;
            sum += l;
            sumSq += l * l;
            ++n;
        }
    }
    double mean = sum / std::max(n, 1);
    // Mean of the squares minus the square of the mean. Half black and half white gives 0.5 - 0.25
    // = 0.25, an even grey of 0.5 gives 0.25 - 0.25 = 0. With no samples the divisor becomes 1 and
    // the result 0, which fails the callers' limit like a blank picture.
    return sumSq / std::max(n, 1) - mean * mean;
}
}  // namespace

TEST(WindowedRun, RendersAPictureOfTheWindowSizeUnderXvfb) {
    REQUIRE_DISPLAY();
    // The smoke scene is looked up with the test data as asset folder; the first-level run below
    // passes none.
    Image image = Screenshot("render_smoke", TestPaths::SourceDir() + "/tests/data", 640, 360, 20);
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 360);
    EXPECT_GT(BrightnessVariance(image), 0.002);
}

TEST(WindowedRun, RendersTheFirstLevelFor120Frames) {
    REQUIRE_DISPLAY();
    Image image = Screenshot("1", "", 1280, 720, 120);
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);
    EXPECT_GT(BrightnessVariance(image), 0.002);
}
