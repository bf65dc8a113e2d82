/*
 * Checks when the shadow cache redraws its map and when it reuses what it holds. CacheFixture
 * plays one view: it builds the queue, fits the region the view needs and asks the cache to
 * prepare a pass, which says whether still casters are drawn, which moving ones follow and which
 * areas are restored. The cache carries state between calls, so the steps of a test depend on
 * those before them. A separate test covers the merging of rectangles.
 */
#include <gtest/gtest.h>

#include "TestWarehouse.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowCache.h"

namespace {
constexpr float kAspect = 16.0f / 9.0f;
constexpr int kResolution = 2048;

struct CacheFixture {
    TestWarehouse scene;
    ShadowCache cache;
    // Initialised from scene, so it has to be declared after it.
    RenderCamera camera = scene.MainCamera();

    // Pass newFrame as false for a further view of the same frame: BeginFrame is then skipped and
    // the cache still counts the map as this frame's.
    ShadowPass Frame(bool secondary = false, bool newFrame = true) {
        if (newFrame) cache.BeginFrame();
        RenderQueue queue;
        queue.Build(camera, scene.items, kAspect);
        const ShadowView needed = ShadowFit::FitRegion(camera, kAspect, scene.environment.sunDirection,
                                                       queue.visibleBounds(), kResolution);
        ShadowPass pass;
        EXPECT_NE(cache.Prepare(needed, secondary, scene.items, camera.cullingMask, kResolution, pass), nullptr);
        return pass;
    }

    // Returns a reference into scene.items, which holds as long as that vector does not
    // reallocate. Without a matching material it falls back to the first item.
    RenderItem& TallBox() {
        for (RenderItem& item : scene.items)
            if (item.material->name == "TallBox") return item;
        return scene.items.front();
    }
};
}  // namespace

TEST(ShadowCache, DrawsStillCastersOnlyWhenTheyOrTheFitChange) {
    CacheFixture f;
    RenderItem& box = f.TallBox();
    const Matrix4x4 home = box.model;
    const Matrix4x4 view = f.camera.worldToCamera;
    // Offsets are measured from the starting pose, not from the previous step, while the expected
    // results do depend on the previous step.
    struct Step {
        const char* what;
        Vector3 boxOffset;
        bool boxMoving;
        Vector3 cameraOffset;  // world shift of the camera
        bool drawStatic;
        size_t dynamicCasters;
        size_t restores;
    };
    // The box is restored from the frame after it starts moving: while the still map is kept, the
    // area it was drawn over has to be put back first. A frame that redraws the still casters
    // needs no restoring. The half-unit glide stays within the fitted region; 60 units leave it.
    const Step steps[] = {
        {"first frame", {}, false, {}, true, 0, 0},
        {"nothing changed", {}, false, {}, false, 0, 0},
        {"a still caster moved", {0.5f, 0, 0}, false, {}, true, 0, 0},
        {"it starts moving: it leaves the still set", {0.5f, 0, 0}, true, {}, true, 1, 0},
        {"moving on", {1, 0, 0}, true, {}, false, 1, 1},
        {"the camera glides a little", {1, 0, 0}, true, {0.5f, 0, 0.5f}, false, 1, 1},
        {"it stops: back in the still set", {1, 0, 0}, false, {0.5f, 0, 0.5f}, true, 0, 0},
        {"the camera goes far", {1, 0, 0}, false, {60, 0, 60}, true, 0, 0},
    };
    for (const Step& s : steps) {
        // Multiplied on the left, so the offset is along world axes whatever the box's own scale.
        box.model = Matrix4x4::Translate(s.boxOffset) * home;
        box.dynamic = s.boxMoving;
        f.camera.worldToCamera = view * Matrix4x4::Translate(-s.cameraOffset);
        const ShadowPass pass = f.Frame();
        EXPECT_EQ(pass.drawStatic, s.drawStatic) << s.what;
        EXPECT_EQ(pass.dynamicCasters.size(), s.dynamicCasters) << s.what;
        EXPECT_EQ(pass.restore.size(), s.restores) << s.what;
        if (pass.drawStatic) {
            EXPECT_FALSE(pass.staticCasters.empty()) << s.what;
        }
    }
}

TEST(ShadowCache, LaterViewsOfAFrameShareTheMap) {
    CacheFixture f;
    f.TallBox().dynamic = true;
    EXPECT_TRUE(f.Frame().any());
    // The forks view is small and looks elsewhere: it takes the map as it is.
    f.camera.worldToCamera = f.camera.worldToCamera * Matrix4x4::Translate({-100, 0, -100});
    f.camera.viewport = {0.7f, 0.65f, 0.2f, 0.2f};
    // Passed as secondary and without a new frame, so nothing is drawn although the view lies
    // outside the map's region.
    EXPECT_FALSE(f.Frame(true, false).any());
    // A full view there needs a map of its own.
    EXPECT_TRUE(f.Frame(false, false).drawStatic);
}

TEST(ShadowCache, MovingAreasAreJoinedOnlyWhereTheyOverlap) {
    struct Case {
        std::vector<TexelRect> in;
        std::vector<TexelRect> out;
    };
    // Rectangles are given as two corners, the second exclusive. In the chained case the first two
    // join to {0, 0, 20, 10}, which now overlaps {18, 6, 24, 12}, though neither did before. {3,
    // 3, 3, 9} has no width and is dropped.
    const Case cases[] = {
        {{}, {}},
        {{{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        // Joining two can make the result reach a third.
        {{{0, 0, 10, 10}, {8, 0, 20, 4}, {18, 6, 24, 12}}, {{0, 0, 24, 12}}},
        {{{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},  // touching edges stay apart
        {{{3, 3, 3, 9}}, {}},                                                      // empty ones go
    };
    for (const Case& c : cases) EXPECT_EQ(TexelRect::Merged(c.in), c.out) << c.in.size() << " rectangles";
}
