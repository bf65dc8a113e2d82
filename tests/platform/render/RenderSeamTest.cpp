/*
 * Tests the steps between a list of render items and the draws made from it, without a graphics
 * device. A camera and items go into RenderQueue, which culls and sorts them; the bounds of what
 * is visible then feed ShadowFit, and HeadlessRenderer runs whole frames and counts the work.
 * Small cases use a fixture with one cube and three materials, larger ones the TestWarehouse
 * scene. Items, queue entries and caster lists refer to each other by pointer, so the objects
 * behind them must outlive the checks and keep their addresses.
 */
#include <gtest/gtest.h>

#include "TestWarehouse.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowFit.h"

namespace {
// A camera at the origin looking along +Z, as the engine's cameras do.
RenderCamera Forward(bool orthographic = false) {
    RenderCamera camera;
    camera.orthographic = orthographic;
    // Half the height of the view: with an aspect of 2 it reaches y = 5 and x = 10.
    camera.orthographicSize = 5;
    camera.nearClip = 0.5f;
    camera.farClip = 100;
    return camera;
}

// Items made by At point at the fixture's cube and at the material passed in, so both must outlive
// the items.
struct SeamFixture {
    Mesh cube = [] {
        MeshBuilder b;
        b.AddBox({1, 1, 1});
        return b.Build("Cube");
    }();
    Material a{"A", ShaderKind::Lit}, b{"B", ShaderKind::Unlit}, glass{"Glass", ShaderKind::TransparentLit};
    RenderItem At(Vector3 p, const Material& m, uint32_t layer = 0) const {
        return {&cube, 0, &m, Matrix4x4::Translate(p), layer};
    }
};
}  // namespace

TEST(RenderQueue, KeepsWhatTheCameraSeesInDrawingOrder) {
    SeamFixture f;
    std::vector<RenderItem> items = {
        f.At({0, 0, 10}, f.a),  f.At({1, 0, 10}, f.b),     f.At({2, 0, 10}, f.a),
        f.At({0, 0, 20}, f.glass), f.At({0, 0, 40}, f.glass), f.At({0, 0, 30}, f.glass),
        f.At({0, 0, -10}, f.a),     // behind the camera
        f.At({80, 0, 10}, f.a),     // far off to the side
        f.At({0, 0, 150}, f.a),     // past the far plane
        f.At({0, 0, 10}, f.a, 5),   // on a layer the camera leaves out
        {nullptr, 0, &f.a, {}, 0},  // nothing to draw
        {&f.cube, 3, &f.a, {}, 0},  // no such submesh
        {&f.cube, 0, nullptr, {}, 0},
    };
    RenderCamera camera = Forward();
    // Clears bit 5 alone, so layer 5 is left out and the other layers stay in.
    camera.cullingMask = ~(1u << 5);
    RenderQueue queue;
    queue.Build(camera, items, 16.0f / 9.0f);

    // Of the first six items three are opaque and three transparent; the rest drop out for the
    // reasons noted beside them.
    ASSERT_EQ(queue.opaque().size(), 3u);
    // Grouped by shader and material, not in submission order.
    EXPECT_EQ(queue.opaque()[0].item->material, queue.opaque()[1].item->material);
    EXPECT_NE(queue.opaque()[1].item->material, queue.opaque()[2].item->material);
    ASSERT_EQ(queue.transparent().size(), 3u);
    // Transparent items are drawn from back to front so that blending works. They were submitted
    // at depths 20, 40 and 30.
    EXPECT_FLOAT_EQ(queue.transparent()[0].viewDepth, 40);
    EXPECT_FLOAT_EQ(queue.transparent()[1].viewDepth, 30);
    EXPECT_FLOAT_EQ(queue.transparent()[2].viewDepth, 20);
    // The bounds cover visible cubes only: the farthest is centred at 40 and the nearest at 10,
    // each reaching 0.5 further.
    EXPECT_NEAR(queue.visibleBounds().max().z, 40.5f, 1e-4f);
    EXPECT_NEAR(queue.visibleBounds().min().z, 9.5f, 1e-4f);

    camera.cullingMask = 1u << 5;
    // Building again with the same queue must replace the earlier result; only the item on layer 5
    // remains.
    queue.Build(camera, items, 16.0f / 9.0f);
    EXPECT_EQ(queue.visibleCount(), 1u);
}

// By depth alone the order would be glass at 30, early at 10, overlay at 5. The sort order of -1
// moves early to the front, and queue 3500 puts the lit overlay in the transparent list, at its
// end. Materials are told apart by address, since the copies keep their names.
TEST(RenderQueue, ExplicitQueuesAndSortOrderComeFirst) {
    SeamFixture f;
    Material overlay = f.a;
    overlay.renderQueue = 3500;  // drawn after the transparent queue even though opaque
    Material early = f.glass;
    early.sortOrder = -1;
    std::vector<RenderItem> items = {f.At({0, 0, 5}, overlay), f.At({0, 0, 30}, f.glass), f.At({0, 0, 10}, early)};
    RenderQueue queue;
    queue.Build(Forward(), items, 1);
    ASSERT_EQ(queue.transparent().size(), 3u);
    EXPECT_EQ(queue.transparent()[0].item->material, &early);
    EXPECT_EQ(queue.transparent()[1].item->material, &f.glass);
    EXPECT_EQ(queue.transparent()[2].item->material, &overlay);
}

TEST(RenderCamera, ViewportsAndProjectionsMapTheViewVolumeToClipSpace) {
    RenderCamera camera = Forward(true);
    camera.viewport = {0.5f, 0.648f, 0.2f, 0.195f};
    // The height fits rounded edges, not a rounded size: 0.648 * 1080 = 699.84 gives 700 and 0.843
    // * 1080 = 910.44 gives 910, which leaves 210, whereas 210.6 by itself would round to 211.
    const Rect px = camera.PixelViewport(1920, 1080);
    EXPECT_TRUE(px == Rect(960, 700, 384, 210));
    camera.viewport = {-0.5f, 0.5f, 2, 1};  // clamped to the target
    EXPECT_TRUE(camera.PixelViewport(100, 50) == Rect(0, 25, 100, 25));

    camera.viewport = {0, 0, 1, 1};
    // The near plane at 0.5 maps to z = -1 and the far plane at 100 to z = 1, with depth in front
    // of the camera positive.
    const Matrix4x4 ortho = camera.ProjectionMatrix(2);
    EXPECT_TRUE(ortho.MultiplyPoint({10, 5, 0.5f}) == Vector3(1, 1, -1));
    EXPECT_TRUE(ortho.MultiplyPoint({-10, -5, 100}) == Vector3(-1, -1, 1));
    camera.orthographic = false;
    // At 90 degrees the half height equals the distance, so (50, 50, 50) lies on the corner of a
    // square view.
    camera.fieldOfView = 90;
    const Matrix4x4 perspective = camera.ProjectionMatrix(1);
    const Vector3 corner = perspective.MultiplyPoint({50, 50, 50});
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
    EXPECT_NEAR(perspective.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);

    // The matrix is the inverse of the camera's pose, so Position and Forward have to undo it; a
    // yaw of 90 degrees turns +Z into +X.
    camera.worldToCamera = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::one()).inverse();
    EXPECT_TRUE(camera.Position() == Vector3(1, 2, 3));
    EXPECT_TRUE(camera.Forward() == Vector3(1, 0, 0));
}

TEST(ShadowFit, CoversTheVisibleFloorAndTakesCastersThatReachIt) {
    TestWarehouse scene;
    const RenderCamera camera = scene.MainCamera();
    const float aspect = 16.0f / 9.0f;
    RenderQueue queue;
    queue.Build(camera, scene.items, aspect);
    SeamFixture f;
    std::vector<RenderItem> items = scene.items;
    items.push_back(f.At({300, 0, 300}, f.a));  // far outside the view
    const ShadowView view =
        ShadowFit::Fit(camera, aspect, scene.environment.sunDirection, queue.visibleBounds(), items, 2048);
    ASSERT_TRUE(view.valid);
    // Floor points at the view's corners land inside the map, with room to spare.
    const Matrix4x4 toClip = (camera.ProjectionMatrix(aspect) * camera.worldToCamera).inverse();
    for (Vector2 ndc : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
        const Vector3 a = toClip.MultiplyPoint({ndc.x, ndc.y, -1}), b = toClip.MultiplyPoint({ndc.x, ndc.y, 1});
        // Finds where the line from the near point to the far point meets y = 0: heights of 30 and
        // -10 give 30 / 40 = 0.75. Unclamped, because a crossing beyond either end would otherwise
        // be pulled off the floor.
        const Vector3 floor = Vector3::LerpUnclamped(a, b, a.y / (a.y - b.y));
        const Vector3 p = view.worldToShadowClip.MultiplyPoint(floor);
        EXPECT_LT(std::fabs(p.x), 1) << ndc.x << "," << ndc.y;
        EXPECT_LT(std::fabs(p.y), 1);
        EXPECT_GT(p.z, -1);
        EXPECT_LT(p.z, 1);
    }
    // Casters are pointers into items, so the list must not grow after the fit; the far cube is
    // found by its address.
    EXPECT_EQ(std::count(view.casters.begin(), view.casters.end(), &items.back()), 0);
    EXPECT_EQ(std::count_if(view.casters.begin(), view.casters.end(),
                            [&](const RenderItem* i) { return i->material->IsTransparent(); }),
              0);
    // Guards the two checks above, which an empty caster list would also pass.
    EXPECT_GT(view.casters.size(), 30u);
    EXPECT_TRUE(view.Covers(view));
}

TEST(HeadlessRenderer, CountsWhatEachFrameWouldDrawAndReusesCoveringShadowMaps) {
    TestWarehouse scene;
    HeadlessRenderer renderer;
    renderer.BeginFrame(1280, 720);
    const RenderCamera main = scene.MainCamera();
    renderer.DrawCamera(main, scene.items, scene.environment);
    const RenderStats one = renderer.stats();
    EXPECT_EQ(one.cameras, 1);
    EXPECT_EQ(one.itemsSubmitted, static_cast<int>(scene.items.size()));
    EXPECT_GT(one.itemsVisible, 40);
    EXPECT_EQ(one.shadowPasses, 1);
    // An item costs one draw in the camera pass and one more if it is drawn into the shadow map.
    EXPECT_EQ(one.drawCalls, one.itemsVisible + one.shadowCasters);

    // A small view inside the main one (the forks camera) shares the map...
    RenderCamera forks = main;
    forks.orthographicSize = 2;
    forks.viewport = {0.7f, 0.65f, 0.2f, 0.2f};
    renderer.DrawCamera(forks, scene.items, scene.environment);
    EXPECT_EQ(renderer.stats().shadowPasses, 1);
    // ...one looking elsewhere (at the monitor's ball) needs its own.
    RenderCamera away = main;
    // Multiplying on the right by a shift of -100 moves the world under the camera, which is the
    // same as moving the camera by +100 in x and z.
    away.worldToCamera = main.worldToCamera * Matrix4x4::Translate({-100, 0, -100});
    renderer.DrawCamera(away, scene.items, scene.environment);
    EXPECT_EQ(renderer.stats().cameras, 3);
    EXPECT_EQ(renderer.stats().shadowPasses, 2);

    UIDrawList ui;
    ui.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), nullptr);
    ui.AddQuad({20, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), nullptr);  // joins the first command
    ui.AddQuad({40, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), scene.monitor.get());
    // The first two quads share a texture and merge; the third uses another one and starts a
    // second command.
    ASSERT_EQ(ui.commands.size(), 2u);
    renderer.DrawUI(ui);
    UIDrawList broken = ui;
    // The totals below stay at 2 commands and 6 triangles, those of the sound list, so a list with
    // a bad range adds nothing, not even its valid first command.
    broken.commands.back().indexCount += 3;  // past the end of the indices
    renderer.DrawUI(broken);
    renderer.EndFrame();
    EXPECT_EQ(renderer.stats().uiCommands, 2);
    EXPECT_EQ(renderer.stats().uiTriangles, 6);
    EXPECT_EQ(renderer.framesCompleted(), 1);
    const Image frame = renderer.ReadPixels();
    EXPECT_EQ(frame.width(), 1280);
    EXPECT_EQ(frame.height(), 720);
    const Image monitor = renderer.ReadRenderTexture(*scene.monitor);
    EXPECT_EQ(monitor.width(), scene.monitor->width());

    scene.environment.qualityLevel = 0;  // Low: no shadows at all
    renderer.BeginFrame(640, 360);
    // BeginFrame starts the counts again from zero.
    EXPECT_EQ(renderer.stats().cameras, 0);
    renderer.DrawCamera(main, scene.items, scene.environment);
    EXPECT_EQ(renderer.stats().shadowPasses, 0);
    EXPECT_EQ(renderer.stats().drawCalls, renderer.stats().itemsVisible);
}

TEST(Renderer, KnowsSoftwareRasterizersAndShadowsEachLevelOneWay) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // One hardware name also mentions LLVM, so that word alone cannot decide, and an empty name
    // counts as hardware.
    const Case names[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                          {"softpipe", true},
                          {"Google SwiftShader", true},
                          {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
                          {"", false}};
    for (const Case& c : names) EXPECT_EQ(Renderer::SoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
    // Every level shadows one way, blobs or a map; a level never has a
    // smaller map than the one below it, nor more than four taps.
    for (int q = 0; q <= 3; ++q) {
        // Comparing two booleans for inequality demands exactly one of them: blobs, or a map with
        // a resolution above zero.
        EXPECT_NE(Renderer::BlobShadows(q), Renderer::ShadowResolution(q) > 0) << q;
        EXPECT_LE(Renderer::ShadowTaps(q), 4) << q;
        if (q > 0) {
            EXPECT_GE(Renderer::ShadowResolution(q), Renderer::ShadowResolution(q - 1)) << q;
        }
    }
}
