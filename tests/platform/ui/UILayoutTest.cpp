/*
 * Checks where widgets end up on the screen and in which order they are drawn. The root turns
 * virtual pixels into screen pixels with one scale, and most expectations are worked out from that
 * scale, read back through PixelsPerUnit. Anchors, grids, clipping panels and fitted render
 * textures are then tested on top of it. A typical test changes a position, a field or the screen
 * size, runs a frame so that layout catches up, and compares the result.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "UITestFixture.h"

namespace {
class UILayoutTest : public UITestFixture {};

// The layout is 1620 x 1080 virtual pixels. At 3:2 or wider the scale is height / 1080; below that
// it is width / 1620, so 1024 x 768 gives about 0.632 and the sides are not cut off.
TEST_F(UILayoutTest, RootFitsHeightOnWideScreensAndWidthBelowThreeToTwo) {
    struct Case {
        int w, h;
        float ppu;      // screen pixels per virtual pixel
        bool fitsWidth;
    };
    const Case cases[] = {
        {1280, 720, 720.0f / 1080, false},   // 16:9 phone
        {1920, 1080, 1.0f, false},
        {2400, 1080, 1.0f, false},           // 20:9, wider still
        {1620, 1080, 1.0f, false},           // exactly 3:2 still fits the height
        {1024, 768, 1024.0f / 1620, true},   // 4:3 tablet
        {2048, 1536, 2048.0f / 1620, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(root->PixelsPerUnit(c.w, c.h), c.ppu, 1e-5f);
        EXPECT_EQ(root->FitsWidth(c.w, c.h), c.fitsWidth);
    }
}

TEST_F(UILayoutTest, PositionsAreVirtualPixelsFromTheScreenCentre) {
    UIWidget* button = Make("Skip", {600, -365, 0}, 200, 100);
    for (Vector2Int size : {Vector2Int{1280, 720}, Vector2Int{1024, 768}}) {
        Screen::SetSize(size.x, size.y);
        Frames(1);
        // Read after the resize, since the scale differs: 2/3 on the first screen puts the centre
        // at x = 640 + 400 = 1040, y = 360 - 243.3 = 116.7. Y grows upwards.
        const float s = root->PixelsPerUnit();
        const Rect r = button->screenRect();
        EXPECT_NEAR(r.center().x, size.x * 0.5f + 600 * s, 0.01f);
        EXPECT_NEAR(r.center().y, size.y * 0.5f - 365 * s, 0.01f);
        EXPECT_NEAR(r.width, 200 * s, 0.01f);
    }
    // A 4:3 tablet keeps the whole 1620-wide layout on screen.
    EXPECT_NEAR(root->VirtualSize().x, 1620, 0.01f);
    // The spare height of the tablet becomes extra virtual height: 768 / (1024 / 1620) = 1215.
    EXPECT_GT(root->VirtualSize().y, 1080);
}

TEST_F(UILayoutTest, AnchorFollowsAMovingWidgetWithItsOffsets) {
    UIWidget* target = Make("Target", {0, 0, 0}, 100, 50);
    UIWidget* badge = Make("Badge", {0, 0, 0}, 10, 10);
    // The offsets are left, bottom, right and top, each added to the matching edge of the target.
    // With the target at (300, -100) the badge runs from 240 to 380 across and from -145 to -35
    // up, so its centre is (310, -90).
    UIAnchor::Set(*badge->gameObject(), target->gameObject(), -10, -20, 30, 40);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{300, -100, 0}, Vector3{-450, 220, 0}}) {
        target->transform()->SetLocalPosition(p);
        Frames(1);
        // Target edges: x from p.x-50 to p.x+50, y from p.y-25 to p.y+25.
        EXPECT_NEAR(badge->width, 100 + 40, 0.01f);
        EXPECT_NEAR(badge->height, 50 + 60, 0.01f);
        const Vector3 c = badge->transform()->localPosition();
        EXPECT_NEAR(c.x, p.x + (-60 + 80) * 0.5f, 0.01f);
        EXPECT_NEAR(c.y, p.y + (-45 + 65) * 0.5f, 0.01f);
    }
}

TEST_F(UILayoutTest, AnchorFollowsA3DObjectThroughTheCamera) {
    // A stand-in camera: one metre is 100 pixels, z is the depth.
    UI::SetWorldToScreen([](Vector3 w) { return std::optional<Vector3>(Vector3{640 + w.x * 100, 360 + w.y * 100, w.z}); });
    GameObject* crate = GameObject::Create("Crate");
    UIWidget* marker = Make("Crash", {0, 0, 0}, 1, 1);
    // An object in the world is a single point, so the offsets alone make the size: 400 x 400
    // virtual pixels around it.
    UIAnchor::Set(*marker->gameObject(), crate, -200, -200, 200, 200);
    for (Vector3 world : {Vector3{0, 0, 5}, Vector3{2, -1, 5}, Vector3{-3, 1.5f, 8}}) {
        crate->transform()->SetPosition(world);
        Frames(1);
        const Rect r = marker->screenRect();
        const float s = root->PixelsPerUnit();
        EXPECT_NEAR(r.center().x, 640 + world.x * 100, 0.05f);
        EXPECT_NEAR(r.center().y, 360 + world.y * 100, 0.05f);
        EXPECT_NEAR(r.width, 400 * s, 0.05f);
    }
    // Behind the camera the marker stays where it was last seen.
    const Vector3 last = marker->transform()->localPosition();
    // Depth is negative here, which means behind the camera.
    crate->transform()->SetPosition({5, 5, -2});
    Frames(1);
    EXPECT_EQ(marker->transform()->localPosition(), last);
    // So does it once the object is gone (it does not stretch over the screen).
    engine->MarkForDestroy(*crate, 0);
    Frames(2);
    EXPECT_EQ(marker->transform()->localPosition(), last);
    // The anchor was the only source of this width, as the marker was created 1 wide.
    EXPECT_NEAR(marker->width, 400, 0.01f);
}

TEST_F(UILayoutTest, AnchorSeesThroughTheMainCameraByDefault) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Ten up, ten back and tilted down by 45 degrees, the camera looks straight at the origin, the
    // first point tested.
    cam->transform()->SetPosition({0, 10, -10});
    cam->transform()->SetEulerAngles({45, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    GameObject* pallet = GameObject::Create("Pallet");
    UIWidget* tick = Make("Tick", {0, 0, 0}, 1, 1);
    UIAnchor::Set(*tick->gameObject(), pallet, -200, -100, 200, 300);
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, 0, 2}, Vector3{-4, 1, 5}}) {
        pallet->transform()->SetPosition(world);
        Frames(1);
        // The expected point comes from the camera itself, so this checks the anchor and not the
        // projection.
        const Vector3 seen = camera->WorldToScreenPoint(world);
        const Rect r = tick->screenRect();
        const float s = root->PixelsPerUnit();
        // The offsets are virtual pixels and need the scale: 200 of them are about 133 screen
        // pixels. Their uneven values would expose swapped edges.
        EXPECT_NEAR(r.x, seen.x - 200 * s, 0.05f);
        EXPECT_NEAR(r.y, seen.y - 100 * s, 0.05f);
        EXPECT_NEAR(r.yMax(), seen.y + 300 * s, 0.05f);
    }
}

TEST_F(UILayoutTest, GridRelaysItsActiveChildren) {
    GameObject* gridObject = GameObject::Create("Grid");
    gridObject->transform()->SetParent(rootObject->transform(), false);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    std::vector<UIWidget*> cells;
    // The names are out of alphabetical order, so creation order and name order give different
    // layouts. The far-off start position shows up a child that was not placed.
    for (const char* name : {"d", "a", "c", "b"}) cells.push_back(Make(name, {999, 999, 0}, 10, 10, gridObject));
    Frames(1);  // Start lays them out
    auto at = [](UIWidget* w) { return w->transform()->localPosition(); };
    // Unsorted children keep creation order: two per row, with rows going down by 50, so the
    // fourth is at (100, -50).
    EXPECT_EQ(at(cells[0]), Vector3(0, 0, 0));
    EXPECT_EQ(at(cells[1]), Vector3(100, 0, 0));
    EXPECT_EQ(at(cells[2]), Vector3(0, -50, 0));
    EXPECT_EQ(at(cells[3]), Vector3(100, -50, 0));

    // A hidden child leaves its cell to the next one; sorting by name orders them.
    cells[1]->gameObject()->SetActive(false);
    grid->sorting = UIGrid::Sorting::Alphabetic;
    // Only a request; the grid acts on it in the next frame, unlike the direct Reposition call
    // below.
    grid->repositionNow = true;
    Frames(1);
    EXPECT_EQ(at(cells[3]), Vector3(0, 0, 0));    // b
    EXPECT_EQ(at(cells[2]), Vector3(100, 0, 0));  // c
    EXPECT_EQ(at(cells[0]), Vector3(0, -50, 0));  // d

    // The limit of two now counts down a column: b and c fill the first and d starts the next at x
    // = 100.
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->Reposition();
    EXPECT_EQ(at(cells[2]), Vector3(0, -50, 0));
    EXPECT_EQ(at(cells[0]), Vector3(100, 0, 0));
}

// Colour of the first vertex of every command, in draw order.
std::vector<float> DrawnReds(const UIDrawList& list) {
    std::vector<float> reds;
    for (const UIDrawCommand& c : list.commands) {
        // Six indices make one quad, so a command that draws several widgets gives one value for
        // each of them.
        for (uint32_t i = 0; i < c.indexCount; i += 6) reds.push_back(list.vertices[list.indices[c.firstIndex + i]].color.r);
    }
    return reds;
}

TEST_F(UILayoutTest, DrawOrderFollowsPanelAndWidgetDepthAndAlphaIsInherited) {
    // The red value serves as the widget's identity in the list returned by DrawnReds.
    auto solid = [&](const char* name, float red, int depth, GameObject* parent = nullptr) {
        auto* s = Make<UISprite>(name, {0, 0, 0}, 50, 50, parent);
        s->spriteName = "white";
        s->color = {red, 0, 0, 1};
        s->depth = depth;
        return s;
    };
    GameObject* front = GameObject::Create("Front");
    front->transform()->SetParent(rootObject->transform(), false);
    UIPanel* panel = front->AddComponent<UIPanel>();
    panel->depth = 5;
    solid("high", 0.3f, 9);
    solid("low", 0.1f, 1);
    // Its own depth of 0 is the lowest of the three, yet the panel's depth of 5 is compared first
    // and draws it last. The other two are created in the wrong order on purpose.
    solid("onTop", 0.9f, 0, front);
    Frames(1);
    // Checked first because DrawnReds follows the indices into the vertex array.
    ASSERT_TRUE(UI::CurrentDrawList()->InRange());
    EXPECT_EQ(DrawnReds(*UI::CurrentDrawList()), (std::vector<float>{0.1f, 0.3f, 0.9f}));

    panel->alpha = 0.5f;
    Frames(1);
    const UIDrawList& list = *UI::CurrentDrawList();
    // The last vertex belongs to onTop, drawn last; its alpha is 1 * 0.5.
    EXPECT_FLOAT_EQ(list.vertices.back().color.a, 0.5f);
    panel->alpha = 0;
    Frames(1);
    // At zero alpha the widget is left out of the list and not drawn invisibly, so two of three
    // remain.
    EXPECT_EQ(DrawnReds(*UI::CurrentDrawList()).size(), 2u);
}

TEST_F(UILayoutTest, ClippingPanelCutsItsWidgetsAndTheirTouches) {
    GameObject* view = GameObject::Create("ScrollView");
    view->transform()->SetParent(rootObject->transform(), false);
    UIPanel* panel = view->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::Clip;
    // Position and size in the panel's own space, covering -100 to 100 both ways. The widget at
    // 300 lies wholly outside.
    panel->clipRegion = {-100, -100, 200, 200};
    UIWidget* inside = Make("Inside", {0, 0, 0}, 50, 50, view);
    UIWidget* outside = Make("Outside", {300, 0, 0}, 50, 50, view);
    inside->raycastTarget = outside->raycastTarget = true;
    Frames(1);
    // The clip is kept in screen pixels: about 133 wide, with its left edge near 573.
    const Rect clip = ui->items().back().clip;
    const float s = root->PixelsPerUnit();
    EXPECT_NEAR(clip.width, 200 * s, 0.01f);
    EXPECT_NEAR(clip.x, 640 - 100 * s, 0.01f);
    EXPECT_EQ(ui->HitTest(Pixel({0, 0})), inside);
    EXPECT_EQ(ui->HitTest(Pixel({300, 0})), nullptr);
}
// A render texture shown with fitRenderTexture takes the size it covers on
// the screen, through a change of the screen, of scale and of the uv cut.
TEST_F(UILayoutTest, FittedRenderTextureTakesItsSizeOnScreen) {
    auto target = std::make_shared<RenderTexture>(1200, 900);
    auto* picture = Make<UITexture>("Preview", {-70, -60, 0}, 1200, 900);
    picture->SetMainTexture(target);
    auto* plain = Make<UITexture>("Plain", {0, 0, 0}, 300, 200);
    // A second texture without the fit flag must keep its 640 x 480 through all cases.
    auto untouched = std::make_shared<RenderTexture>(640, 480);
    plain->SetMainTexture(untouched);
    struct Case {
        const char* what;
        int screenW, screenH;
        float scale;
        Rect uv;
        int width, height;
    };
    const Case cases[] = {
        {"720p", 1280, 720, 1, {0, 0, 1, 1}, 800, 600},
        {"1080p", 1920, 1080, 1, {0, 0, 1, 1}, 1200, 900},
        {"half scale", 1920, 1080, 0.5f, {0, 0, 1, 1}, 600, 450},
        {"half of the texture shown", 1280, 720, 1, {0, 0, 0.5f, 1}, 1600, 600},
        {"tablet shape fits the width", 1024, 768, 1, {0, 0, 1, 1}, 759, 569},
    };
    picture->fitRenderTexture = true;
    // One texture goes through all cases, each resizing what the last one left. At 720p 1200 * 2/3
    // = 800; showing half of it across the same width needs 800 / 0.5 = 1600; the tablet's 758.5
    // and 568.9 round to 759 and 569.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.screenW, c.screenH);
        picture->transform()->SetLocalScale({c.scale, c.scale, 1});
        picture->uvRect = c.uv;
        Frames(1);
        EXPECT_EQ(target->width(), c.width);
        EXPECT_EQ(target->height(), c.height);
        EXPECT_EQ(untouched->width(), 640);
        EXPECT_EQ(untouched->height(), 480);
    }
}
}  // namespace
