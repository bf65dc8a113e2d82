/*
 * Draws a small warehouse scene and a few bare frames with the OpenGL renderer in a real window,
 * reads the pixels back and judges them by colour and brightness. The fixture opens a window and
 * then a renderer on it before each test, and its DrawWarehouse turns a scene into a picture with
 * the top row first. Helpers above the fixture reduce that picture to numbers: the mean colour of
 * a patch, the share of pixels passing a test, the spread of brightness. Shadows are measured as a
 * ratio of two floor patches, so no test needs a stored reference picture. Counts of passes, draw
 * calls and meshes are checked beside the pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWarehouse.h"
#include "platform/core/Log.h"
#include "platform/font/FontAtlas.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/window/Window.h"
#include "support/Xvfb.h"

namespace {
// The weights add up to 1, so white gives 1 and black 0, while pure blue gives only 0.114. Alpha
// plays no part.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Mean colour of a (2r+1)^2 patch around a pixel counted from the top-left.
Color Patch(const Image& image, Vector2 at, int r = 2) {
    // Alpha starts at 0 like the other channels, so that it is averaged too.
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = static_cast<int>(at.y) - r; y <= static_cast<int>(at.y) + r; ++y)
        for (int x = static_cast<int>(at.x) - r; x <= static_cast<int>(at.x) + r; ++x) {
            // Pixels beyond the border are left out of both the sum and the count, so they do not
            // darken the mean: around pixel (0, 0) with r = 2, 9 of the 25 are averaged.
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            sum = sum + image.GetPixel(x, y);
            ++n;
        }
    // A patch wholly outside the picture gives transparent black instead of a division by zero.
    return n ? sum * (1.0f / n) : sum;
}

// Standard deviation of the brightness, as the root of the mean square less the squared mean. A
// picture in one flat colour gives 0, one half black and half white gives 0.5. Rounding can push a
// flat picture's difference slightly below zero, and the max keeps the square root from turning
// that into NaN.
float LumaSpread(const Image& image) {
    double sum = 0, sq = 0;
    const int n = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double l = Luma(image.GetPixel(x, y));
            sum += l;
            sq += l * l;
        }
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

// The margins over the other channels matter as much as the level: white passes the 0.5 but has no
// lead over green or blue.
bool Reddish(Color c) { return c.r > 0.5f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
bool Greenish(Color c) { return c.g > 0.5f && c.g > c.r + 0.3f && c.g > c.b + 0.2f; }

// Share of pixels in a rect (top-left origin) that pass a test.
template <typename Test>
float Share(const Image& image, Rect r, Test test) {
    // The right and bottom edges are exclusive, and an empty rect gives 0. Unlike Patch, nothing
    // is clipped here, so callers pass rects that lie inside the picture.
    int hits = 0, n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            hits += test(image.GetPixel(x, y));
            ++n;
        }
    return n ? static_cast<float>(hits) / n : 0;
}

// Owns the window and the renderer drawing into it. The pixel size that Open stores is used both
// for drawing and for projecting world points back to pixels, so the two agree.
class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_DISPLAY();
        // An ASSERT inside Open only returns from Open; the wrapper ends SetUp as well when that
        // happens.
        ASSERT_NO_FATAL_FAILURE(Open(false));
    }

    void Open(bool openGLES) {
        // The old renderer goes before the old window, because its GL objects belong to that
        // window's context. The same order holds when a test calls Open again to change the API.
        renderer.reset();
        window.reset();
        WindowSettings settings;
        settings.title = "renderer test";
        settings.width = 960;
        settings.height = 540;
        settings.vsync = false;
        settings.openGLES = openGLES;
        auto created = Window::Create(settings);
        ASSERT_TRUE(created.ok()) << created.error();
        window = std::move(*created);
        auto gl = GLRenderer::Create(openGLES);
        ASSERT_TRUE(gl.ok()) << gl.error();
        renderer = std::move(*gl);
        // The drawable's size is taken rather than the 960 x 540 asked for, since the two can
        // differ on a scaled display.
        width = window->drawableSize().x;
        height = window->drawableSize().y;
    }

    // Sun direction projected on the floor: where a box's shadow falls.
    static Vector3 ShadowSide(const RenderEnvironment& env) {
        // With the height dropped, a sun straight overhead would leave no direction at all, so the
        // scene's sun has to stand at a slant.
        return Vector3(env.sunDirection.x, 0, env.sunDirection.z).normalized();
    }

    // Floor brightness in the tall box's shadow over the same floor in the open.
    float ShadowRatio(const Image& image, const TestWarehouse& scene) {
        // Samples the floor 0.9 units from the box's base on the shadow side and 1.4 units on the
        // opposite, sunlit side. Dividing one by the other cancels the floor's own brightness:
        // near 1 means no shadow, and the tests take less than 0.85 as a shadow and more than 0.95
        // as none.
        const RenderCamera camera = scene.MainCamera();
        const Vector3 side = ShadowSide(scene.environment);
        const Vector2 shaded = TestWarehouse::ToPixel(camera, scene.tallBoxBase + side * 0.9f, width, height);
        const Vector2 open = TestWarehouse::ToPixel(camera, scene.tallBoxBase - side * 1.4f, width, height);
        return Luma(Patch(image, shaded)) / Luma(Patch(image, open));
    }

    Image DrawWarehouse(TestWarehouse& scene, Renderer& target, const UIDrawList* ui = nullptr) {
        // Taking any Renderer lets the GL and the headless one be given exactly the same frame.
        // The monitor's camera is drawn first, because the main view shows its picture.
        target.BeginFrame(width, height);
        RenderCamera monitor = scene.MonitorCamera();
        // With shadows off here, only the main camera can ask for a shadow map, which is why the
        // tests expect at most one shadow pass per frame.
        monitor.shadows = false;
        target.DrawCamera(monitor, scene.items, scene.environment);
        target.DrawCamera(scene.MainCamera(), scene.items, scene.environment);
        if (ui) target.DrawUI(*ui);
        target.EndFrame();
        return target.ReadPixels();
    }

    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer needs the window's context to clean up.
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    int width = 0, height = 0;
};

struct Label {
    const char* text;
    Rect rect;  // top-left origin, for checking the picture
};

// Dark rounded-looking panel with white lines of text, plus the monitor
// texture as an overlay in the top-right corner.
UIDrawList BuildOverlay(FontAtlas& atlas, const RenderTexture& monitor, int width, int height,
                        std::vector<Label>& labels, Rect& overlay) {
    // Interface quads are placed from the bottom-left, while the pictures are read from the
    // top-left, so each rect handed back for checking is turned over. Quads added later cover
    // earlier ones: the panel comes before its text.
    UIDrawList list;
    const Rect white(0, 0, 1, 1);
    list.AddQuad({20, 20, 420, 190}, white, {0.12f, 0.14f, 0.2f, 0.85f}, nullptr);
    const char* lines[] = {"Deliver 3 pallets!", "Погрузчик готов", "フォークリフト 日本語"};
    float baseline = 160;
    for (const char* text : lines) {
        const LineLayout line = atlas.LayoutLine(text, 34);
        for (const PlacedGlyph& g : line.glyphs) {
            const Rect r(40 + g.rect.x, baseline + g.rect.y, g.rect.width, g.rect.height);
            // The glyph's rect is relative to the start of the line and its baseline. Textures are
            // passed as bare pointers, so the caller keeps the atlas and the monitor texture alive
            // until the list has been drawn.
            list.AddQuad(r, g.glyph->uv, Color::white(), atlas.page(g.glyph->page).get());
        }
        // Covers 26 pixels above the baseline and 8 below. In a picture 540 high, the first line
        // with its baseline at 160 starts at row 540 - 160 - 26 = 354.
        labels.push_back({text, Rect(40, height - baseline - 26, line.width, 34)});
        baseline -= 55;
    }
    overlay = Rect(static_cast<float>(width) - 260, static_cast<float>(height) - 170, 240, 144);
    // A white quad 4 pixels larger on each side, laid under the monitor picture, forms its frame.
    list.AddQuad({overlay.x - 4, overlay.y - 4, overlay.width + 8, overlay.height + 8}, white, Color::white(), nullptr);
    list.AddQuad(overlay, white, Color::white(), &monitor);
    // In a 960 x 540 picture the overlay spans 370 to 514 from the bottom, so its top row is 540 -
    // 514 = 26.
    overlay.y = height - overlay.yMax();  // to the picture's top-left origin
    return list;
}
}  // namespace

TEST_F(GLRendererTest, DrawsTheWarehouseWithShadowsAMonitorAndText) {
    TestWarehouse scene;
    auto font = Font::LoadDefault(true);
    ASSERT_TRUE(font.ok()) << font.error();
    FontAtlas atlas(**font);
    std::vector<Label> labels;
    Rect overlay;
    const UIDrawList ui = BuildOverlay(atlas, *scene.monitor, width, height, labels, overlay);

    const Image image = DrawWarehouse(scene, *renderer, &ui);
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    const std::string path = ::testing::TempDir() + "render_test.png";
    ASSERT_TRUE(image.WritePng(path).ok());
    std::printf("picture: %s\n", path.c_str());

    // Rules out a blank or nearly uniform picture before the finer checks.
    EXPECT_GT(LumaSpread(image), 0.08f);
    EXPECT_LT(ShadowRatio(image, scene), 0.85f);

    // The monitor in the world shows the second camera: red ball on green.
    const RenderCamera main = scene.MainCamera();
    const Vector2 screenMiddle = TestWarehouse::ToPixel(main, scene.monitorCenter, width, height);
    EXPECT_TRUE(Reddish(Patch(image, screenMiddle)));
    // The inverse view matrix turns the camera's own right into a world direction, so the second
    // sample moves sideways on screen: past the ball, but still on the monitor. Its patch is only
    // 3 x 3 pixels.
    const Vector3 right = main.worldToCamera.inverse().MultiplyVector(Vector3::right()).normalized();
    const Vector2 screenEdge = TestWarehouse::ToPixel(main, scene.monitorCenter + right * 1.1f, width, height);
    EXPECT_TRUE(Greenish(Patch(image, screenEdge, 1)));
    // And so does the interface overlay.
    EXPECT_TRUE(Reddish(Patch(image, overlay.center())));
    EXPECT_TRUE(Greenish(Patch(image, {overlay.x + 8, overlay.y + 8})));

    for (const Label& label : labels) {
        // Both shares are needed: a missing line has no ink, and a solid white block in place of
        // glyphs has no panel. The panel's luma is about 0.14; at 0.85 opacity even a white
        // background lifts it only to about 0.27, still under 0.35.
        const float ink = Share(image, label.rect, [](Color c) { return Luma(c) > 0.85f; });
        const float panel = Share(image, label.rect, [](Color c) { return Luma(c) < 0.35f; });
        EXPECT_GT(ink, 0.08f) << label.text;
        EXPECT_GT(panel, 0.3f) << label.text;
    }

    // The headless renderer counts the same work for the same frame.
    HeadlessRenderer headless;
    // Drawn on a separate object, so the GL renderer's stats still describe the frame checked
    // above.
    DrawWarehouse(scene, headless, &ui);
    const RenderStats& gl = renderer->stats();
    const RenderStats& counted = headless.stats();
    EXPECT_EQ(gl.cameras, 2);
    EXPECT_EQ(gl.shadowPasses, 1);
    EXPECT_EQ(gl.itemsVisible, counted.itemsVisible);
    EXPECT_EQ(gl.drawCalls, counted.drawCalls);
    EXPECT_EQ(gl.shadowCasters, counted.shadowCasters);
    EXPECT_EQ(gl.uiCommands, counted.uiCommands);
    EXPECT_LT(gl.itemsVisible, gl.itemsSubmitted);  // the monitor camera sees only its ball
}

TEST_F(GLRendererTest, QualityLevelsDecideShadowsAndPicturesStayUpright) {
    TestWarehouse scene;
    // Levels 0 and 1 must draw no shadow map, 2 and 3 must. The same scene goes through all four,
    // so a switch of level has to take effect on the next frame.
    for (int quality = 0; quality <= 3; ++quality) {
        scene.environment.qualityLevel = quality;
        const Image image = DrawWarehouse(scene, *renderer);
        ASSERT_EQ(image.width(), width);
        const float ratio = ShadowRatio(image, scene);
        if (quality < 2) {
            // Low and Medium leave shadows to the blobs the render system adds.
            EXPECT_GT(ratio, 0.95f) << "no shadow map at quality " << quality;
            EXPECT_EQ(renderer->stats().shadowPasses, 0);
        } else {
            EXPECT_LT(ratio, 0.85f) << "quality " << quality;
            // Each draws its own map once: Ultra's is larger than High's.
            EXPECT_EQ(renderer->stats().shadowPasses, 1);
        }

        // Bottom half red, top half blue, through every quality's path.
        RenderCamera bottom, top;
        bottom.viewport = {0, 0, 1, 0.5f};
        bottom.clearColor = {1, 0, 0, 1};
        top.viewport = {0, 0.5f, 1, 0.5f};
        top.clearColor = {0, 0, 1, 1};
        renderer->BeginFrame(width, height);
        renderer->DrawCamera(bottom, {}, scene.environment);
        renderer->DrawCamera(top, {}, scene.environment);
        // A screen-wide white quad clipped to the bottom-left 10 x 10 pixels.
        UIDrawList clipped;
        // The quad covers the whole screen and only the last rect, the clip, limits it. Pixel 5
        // from the left is therefore white and pixel 15 in the same row stays red.
        clipped.AddQuad({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 1, 1}, Color::white(),
                        nullptr, {0, 0, 10, 10});
        renderer->DrawUI(clipped);
        renderer->EndFrame();
        const Image halves = renderer->ReadPixels();
        // Viewports count from the bottom and the picture's rows from the top, so row 2 belongs to
        // the blue upper view and row height - 3 to the red lower one. A picture read upside down
        // would swap them.
        EXPECT_TRUE(halves.GetPixel(width / 2, 2) == Color(0, 0, 1, 1)) << "quality " << quality;
        EXPECT_TRUE(halves.GetPixel(width / 2, height - 3) == Color(1, 0, 0, 1)) << "quality " << quality;
        EXPECT_TRUE(halves.GetPixel(5, height - 5) == Color::white()) << "quality " << quality;
        EXPECT_TRUE(halves.GetPixel(15, height - 5) == Color(1, 0, 0, 1)) << "quality " << quality;

        // Next frame only the top view draws: the bottom is black, not last frame's red.
        renderer->BeginFrame(width, height);
        renderer->DrawCamera(top, {}, scene.environment);
        renderer->EndFrame();
        EXPECT_TRUE(renderer->ReadPixels().GetPixel(width / 2, height - 3) == Color::black()) << "quality " << quality;
    }

    // A list whose indices point past its vertices is refused whole.
    UIDrawList broken;
    broken.AddQuad({0, 0, 50, 50}, {0, 0, 1, 1}, Color::white(), nullptr);
    // The bad index sits in the quad's second triangle, so drawing the good first one would still
    // paint pixels and fail the check for black below.
    broken.indices[4] = 99;
    LogCapture::SetEcho(false);
    // Emptied first, so that the count below covers just this frame: one refused list, one line in
    // the log.
    LogCapture::Clear();
    renderer->BeginFrame(width, height);
    renderer->DrawUI(broken);
    renderer->EndFrame();
    EXPECT_EQ(renderer->stats().uiCommands, 0);
    EXPECT_EQ(LogCapture::Lines().size(), 1u);
    EXPECT_TRUE(renderer->ReadPixels().GetPixel(5, height - 5) == Color::black());

    // The same check for a camera drawing into a texture: the size must be the texture's 64 x 32,
    // not the window's, and the upper half must come back as the top rows. Row 29 lies outside the
    // viewport and must read as opaque black.
    RenderTexture target(64, 32);
    RenderCamera upper;
    upper.target = &target;
    upper.viewport = {0, 0.5f, 1, 0.5f};
    upper.clearColor = {1, 1, 0, 1};
    renderer->BeginFrame(width, height);
    renderer->DrawCamera(upper, {}, scene.environment);
    renderer->EndFrame();
    const Image picture = renderer->ReadRenderTexture(target);
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 32);
    EXPECT_TRUE(picture.GetPixel(10, 2) == Color(1, 1, 0, 1));
    EXPECT_TRUE(picture.GetPixel(10, 29) == Color(0, 0, 0, 1));
}

TEST_F(GLRendererTest, NewTextureCoordinatesRepaintAndDestroyedMeshesAreFreed) {
    // A four-texel palette: red, green, blue, white.
    auto palette = std::make_shared<Texture2D>(4, 1, TextureFormat::RGBA8, false);
    const Color texels[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int x = 0; x < 4; ++x) palette->SetPixel(x, 0, texels[x]);
    palette->Apply();
    // Point sampling returns a texel unmixed with its neighbours, so the colours can be compared
    // for equality.
    palette->SetFilterMode(FilterMode::Point);
    Material paint("BaseMaterial", ShaderKind::Unlit);
    paint.mainTexture = palette;
    auto quad = std::make_unique<Mesh>([] {
        MeshBuilder b;
        b.AddQuad({4, 4});
        return b.Build("Part");
    }());
    // The item holds a bare pointer to the mesh, so drawCentre must not be called once the quad
    // has been reset.
    RenderItem item{quad.get(), 0, &paint, Matrix4x4::Translate({0, 0, 5})};
    RenderCamera camera;
    camera.orthographic = true;
    camera.orthographicSize = 1;

    auto drawCentre = [&] {
        renderer->BeginFrame(width, height);
        renderer->DrawCamera(camera, std::span<const RenderItem>(&item, 1), RenderEnvironment());
        renderer->EndFrame();
        return renderer->ReadPixels().GetPixel(width / 2, height / 2);
    };
    for (int entry : {1, 2, 0}) {
        // Every vertex gets the same coordinate, the middle of one texel, which paints the whole
        // quad in one colour: entry 1 gives u = 1.5 / 4 = 0.375, green. The mesh object stays the
        // same, so a renderer that missed the change would show the previous entry's colour.
        quad->SetUVs(std::vector<Vector2>(quad->vertexCount(), {(entry + 0.5f) / 4, 0.5f}));
        EXPECT_TRUE(drawCentre() == texels[entry]) << "palette entry " << entry;
    }
    const size_t meshes = renderer->resources().meshCount();
    quad.reset();
    // Destroying the mesh makes no call on the renderer here; an empty frame is enough for it to
    // drop its own copy.
    renderer->BeginFrame(width, height);
    renderer->EndFrame();
    EXPECT_EQ(renderer->resources().meshCount(), meshes - 1);
}

TEST_F(GLRendererTest, EveryShaderVariantBuildsForDesktopAndES) {
    Status desktop = renderer->CompileAllVariants();
    EXPECT_TRUE(desktop.ok()) << desktop.error();
    ASSERT_NO_FATAL_FAILURE(Open(true));  // no window: stop here, not on a null one
    // Without this, a window that fell back to desktop GL would have the same variants built
    // twice.
    ASSERT_TRUE(window->openGLES());
    Status es = renderer->CompileAllVariants();
    EXPECT_TRUE(es.ok()) << es.error();
    TestWarehouse scene;
    // Building is not enough: the ES shaders must also draw a scene with a visible shadow.
    const Image image = DrawWarehouse(scene, *renderer);
    EXPECT_LT(ShadowRatio(image, scene), 0.85f);
}

// The tall box's item in the warehouse (the one whose shadow ShadowRatio reads).
RenderItem& TallBox(TestWarehouse& scene) {
    // Returns a reference into the scene's own list, so changes to it show in the next frame; the
    // list must not grow while it is held. Without a match the first item is returned, so the list
    // must not be empty.
    for (RenderItem& item : scene.items)
        if (item.material->name == "TallBox") return item;
    return scene.items.front();
}

TEST_F(GLRendererTest, MovingCastersShadeWhereTheyAreWhileStillOnesAreKept) {
    TestWarehouse scene;
    // A level that uses shadow maps; below 2 there would be none to keep or redraw.
    scene.environment.qualityLevel = 3;
    RenderItem& box = TallBox(scene);
    const Matrix4x4 home = box.model;
    // Still, then moving at home, then moved away, then back home still:
    // the shadow follows the box in every frame.
    struct Step {
        bool dynamic;
        Vector3 offset;
        bool shaded;
        // Expected shadowPasses. It counts redraws of the kept map of still casters: a moving box
        // that does cast a shadow can go with 0.
        int staticPasses;
    };
    // The first frame draws the kept map with the box in it and the second reuses it. Turning
    // dynamic takes the box out of that map, which costs one redraw; moving away and back then
    // costs none. Becoming still again puts the box back in, one more redraw.
    const Step steps[] = {{false, {}, true, 1}, {false, {}, true, 0}, {true, {}, true, 1},
                          {true, {6, 0, 0}, false, 0}, {true, {}, true, 0}, {false, {}, true, 1}};
    for (const Step& step : steps) {
        box.dynamic = step.dynamic;
        // Each offset is applied to the home position, not to the last one, so steps do not add
        // up. ShadowRatio keeps sampling the floor at home, where a box 6 units away no longer
        // casts its shadow.
        box.model = Matrix4x4::Translate(step.offset) * home;
        const Image image = DrawWarehouse(scene, *renderer);
        const float ratio = ShadowRatio(image, scene);
        if (step.shaded)
            EXPECT_LT(ratio, 0.85f) << "dynamic " << step.dynamic << " at " << step.offset.x;
        else
            EXPECT_GT(ratio, 0.95f) << "the box left: its old shadow is gone";
        EXPECT_EQ(renderer->stats().shadowPasses, step.staticPasses) << "dynamic " << step.dynamic;
    }
}
