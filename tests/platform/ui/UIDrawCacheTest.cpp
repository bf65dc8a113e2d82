// The draw list is kept between frames and patched where widgets changed.
// Whatever changes, the next frame's list must be the one a rebuild from
// nothing would draw, and the change must show in it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "UITestFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Loc.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalize.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIButton.h"

namespace {
// Compares bytes and not values, so even 0.0 and -0.0 count as different. The parameter is a
// reference, and sizeof gives the size of the vertex it refers to.
bool SameVertex(const UIVertex& a, const UIVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Exact equality, with the first difference named.
::testing::AssertionResult SameList(const UIDrawList& a, const UIDrawList& b) {
    // The sizes are compared first because the loop below uses one index for both lists.
    if (a.vertices.size() != b.vertices.size())
        return ::testing::AssertionFailure() << a.vertices.size() << " vertices against " << b.vertices.size();
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        if (!SameVertex(a.vertices[i], b.vertices[i]))
            return ::testing::AssertionFailure() << "vertex " << i << " differs: (" << a.vertices[i].pos.x << ", "
                                                 << a.vertices[i].pos.y << ") against (" << b.vertices[i].pos.x
                                                 << ", " << b.vertices[i].pos.y << ")";
    }
    if (a.indices != b.indices) return ::testing::AssertionFailure() << "indices differ";
    if (a.commands.size() != b.commands.size())
        return ::testing::AssertionFailure() << a.commands.size() << " commands against " << b.commands.size();
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const UIDrawCommand& x = a.commands[i];
        const UIDrawCommand& y = b.commands[i];
        // A command is the same when it draws the same run of indices with the same texture and
        // clip. Equal vertices alone would miss a wrong split into commands.
        if (x.texture != y.texture || !(x.clip == y.clip) || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount)
            return ::testing::AssertionFailure() << "command " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Sets up a small screen that the tests change: a sliced sprite and a label under a panel, and a
// filled sprite, a localized title and a textured picture made without that parent. Changes to the
// panel object therefore reach some widgets and must leave the others as they are.
class UIDrawCacheTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        // The language is shared state, and the cases below switch it, so it is reset both before
        // and after each test.
        Loc::Reset();
        panelObject = GameObject::Create("Panel");
        panelObject->transform()->SetParent(rootObject->transform(), false);
        panel = panelObject->AddComponent<UIPanel>();
        panel->depth = 2;
        back = Make<UISprite>("Back", {-200, 0, 0}, 300, 200, panelObject);
        back->spriteName = "panel";
        back->type = UISprite::Type::Sliced;
        bar = Make<UISprite>("Bar", {0, -200, 0}, 400, 40);
        bar->spriteName = "white";
        bar->type = UISprite::Type::Filled;
        bar->fillAmount = 0.5f;
        label = Make<UILabel>("Count", {100, 100, 0}, 300, 60, panelObject);
        label->text = "Pallets 3/17";
        label->depth = 3;
        title = Make<UILabel>("Title", {0, 300, 0}, 600, 80);
        // The title gets its text through a key, which lets a change of language show in the draw
        // list.
        title->gameObject()->AddComponent<UILocalize>()->SetKey("UI_Pause_Title");
        picture = Make<UITexture>("Picture", {300, -100, 0}, 160, 120);
        picture->SetMainTexture(std::make_shared<RenderTexture>(64, 48));
        Frames(1);
        // Asks for the list once, so each test starts with one already built and its changes act
        // on a kept list instead of a first build.
        ui->drawList();
    }
    void TearDown() override {
        Loc::Reset();
        UITestFixture::TearDown();
    }

    GameObject* panelObject = nullptr;
    UIPanel* panel = nullptr;
    UISprite *back = nullptr, *bar = nullptr;
    UILabel *label = nullptr, *title = nullptr;
    UITexture* picture = nullptr;
};

TEST_F(UIDrawCacheTest, EveryKindOfChangeShowsInTheNextFrameAsARebuildWouldDrawIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on the same widgets, and each starts from what the earlier ones
    // left. Restoring the panel's alpha shows only because the case before set it to 0, and
    // activating needs the deactivation before it. The bar is destroyed near the end, so a case
    // that uses it must come before that one.
    const Case cases[] = {
        {"label text", [&] { label->text = "Pallets 4/17"; }},
        {"longer label text", [&] { label->text = "Pallets [FF0000]14[-]/17 delivered"; }},
        {"sprite colour", [&] { back->color = {0.2f, 0.4f, 0.6f, 1}; }},
        {"label colour", [&] { label->color = {1, 0, 0, 1}; }},
        {"label effect colour", [&] {
             // The effect is switched on together with its colour, so this case covers both in one
             // change.
             label->effect = UILabel::Effect::Outline;
             label->effectColor = {0, 0, 1, 1};
         }},
        {"widget alpha", [&] { back->alpha = 0.5f; }},
        {"panel alpha", [&] { panel->alpha = 0.25f; }},
        {"panel alpha to nothing", [&] { panel->alpha = 0; }},
        {"panel alpha back", [&] { panel->alpha = 1; }},
        {"position of a widget", [&] { bar->transform()->SetLocalPosition({10, -180, 0}); }},
        {"position of a parent", [&] { panelObject->transform()->SetLocalPosition({40, 20, 0}); }},
        {"scale of a parent", [&] { panelObject->transform()->SetLocalScale({1.5f, 1.5f, 1}); }},
        {"size", [&] { back->width = 420; }},
        {"pivot", [&] { bar->pivot = {0, 0.5f}; }},
        {"fill amount", [&] { bar->fillAmount = 0.8f; }},
        {"fill inverted", [&] { bar->invert = true; }},
        {"sprite name", [&] { back->spriteName = "button"; }},
        {"sprite type", [&] { back->type = UISprite::Type::Simple; }},
        {"flip", [&] { back->flip = UISprite::Flip::Horizontally; }},
        {"texture uv", [&] { picture->uvRect = {0, 0, 0.5f, 1}; }},
        {"another texture", [&] { picture->SetMainTexture(std::make_shared<RenderTexture>(32, 32)); }},
        {"label alignment", [&] { label->alignment = UILabel::Alignment::Right; }},
        {"depth swaps two widgets", [&] { label->depth = -1; }},
        {"panel depth", [&] { panel->depth = -5; }},
        {"deactivated", [&] { panelObject->SetActive(false); }},
        {"activated", [&] { panelObject->SetActive(true); }},
        {"widget disabled", [&] { bar->SetEnabled(false); }},
        {"widget enabled", [&] { bar->SetEnabled(true); }},
        {"clipping", [&] {
             // Clipping and its region change together; the region is given as part of the same
             // step so that the next frame already clips to it.
             panel->clipping = UIPanel::Clipping::Clip;
             panel->clipRegion = {-150, -150, 300, 300};
         }},
        {"widget added", [&] { Make<UISprite>("Star", {0, 0, 0}, 50, 50, panelObject)->spriteName = "star_filled"; }},
        {"widget destroyed", [&] { engine->MarkForDestroy(*bar->gameObject(), 0); }},
        {"language", [&] { ASSERT_TRUE(Loc::SetLanguage("Polski")); }},
        {"language with other glyphs", [&] { ASSERT_TRUE(Loc::SetLanguage("日本語")); }},
        {"screen size", [&] { Screen::SetSize(1920, 1080); }},
        {"screen aspect", [&] { Screen::SetSize(1024, 768); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, not a reference: the kept list is changed in place, and a reference would end up
        // being compared with itself.
        const UIDrawList before = ui->drawList();
        c.change();
        // The change reaches the list through a frame, so the frame has to run before the list is
        // asked for again.
        Frames(1);
        const UIDrawList& now = ui->drawList();
        ASSERT_TRUE(now.InRange());
        EXPECT_TRUE(SameList(now, ui->BuildFreshDrawList()));
        // Without this check a case that changed nothing would pass, since the kept list and the
        // rebuilt one would still agree.
        EXPECT_FALSE(SameList(now, before)) << "the change did not show";
    }
}

TEST_F(UIDrawCacheTest, AnimatedWidgetsStayExactFrameAfterFrame) {
    // The label slides from x 100 towards 300 and back, so its position keeps changing while the
    // other widgets change in their own rhythm.
    TweenPosition* slide = TweenPosition::Begin(*label->gameObject(), 0.5f, {300, 100, 0});
    slide->style = UITweener::Style::PingPong;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // Runs 0, 0.1 and so on up to 0.9, then drops to 0 again every ten frames, so the bar is
        // also drawn with nothing filled.
        bar->fillAmount = static_cast<float>(frame % 10) / 10;
        back->color.a = frame % 4 == 0 ? 0 : 1;  // gone from the list and back
        // The new text is one character longer, so the label's part of the list changes size.
        // Frame 20 is also a multiple of 10 and of 4, so the bar is empty and the back sprite
        // invisible in the same frame.
        if (frame == 20) label->text = "Pallets 17/17";
        Frames(1);
        EXPECT_TRUE(SameList(ui->drawList(), ui->BuildFreshDrawList()));
    }
}

TEST_F(UIDrawCacheTest, AListIsBuiltOnlyWhenAskedForAndOncePerLayout) {
    // The count is taken as a base because SetUp has already asked for a list.
    const uint64_t built = ui->drawListBuilds();
    Frames(5);  // headless: the renderer never asks
    EXPECT_EQ(ui->drawListBuilds(), built);
    label->text = "Pallets 9/17";
    Frames(1);
    const UIDrawList& list = ui->drawList();
    // Asked again with no frame in between, so the kept list must serve and the count must not
    // rise.
    ui->drawList();
    EXPECT_EQ(ui->drawListBuilds(), built + 1);
    // This rebuild is for comparison only and does not add to the count, as the last check of the
    // test shows.
    EXPECT_TRUE(SameList(list, ui->BuildFreshDrawList()));
    // Layout and hit tests work without any list.
    EXPECT_EQ(ui->HitTest(Pixel({0, 0})), nullptr);
    // The label must be made a raycast target before the hit test at its own position, (100, 100),
    // can return it.
    label->raycastTarget = true;
    Frames(1);
    EXPECT_EQ(ui->HitTest(Pixel({100, 100})), label);
    // Still one build in all: neither the frame after the label changed nor the two hit tests
    // caused another.
    EXPECT_EQ(ui->drawListBuilds(), built + 1);
}

// The hovered widget is looked for again only when something moved; these
// are the changes that must still be noticed under a resting mouse.
TEST_F(UIDrawCacheTest, HoverFollowsChangesUnderARestingMouse) {
    // The only mouse event of the test. Every later change of the hovered widget must come from
    // the widgets themselves.
    InputEvent move;
    move.kind = InputEvent::Kind::MouseMove;
    move.position = Pixel({0, -200});
    Input::Queue(move);
    Frames(1);
    EXPECT_EQ(ui->hovered(), nullptr);  // the bar takes no touches yet
    bar->raycastTarget = true;
    Frames(1);
    EXPECT_EQ(ui->hovered(), bar);
    // The bar is 40 high, so moving it from y -200 to 200 takes it well away from the pointer.
    bar->transform()->SetLocalPosition({0, 200, 0});
    Frames(1);
    EXPECT_EQ(ui->hovered(), nullptr);
    bar->transform()->SetLocalPosition({0, -200, 0});
    Frames(1);
    EXPECT_EQ(ui->hovered(), bar);
    bar->raycastTarget = false;
    Frames(1);
    EXPECT_EQ(ui->hovered(), nullptr);
    // Adding a button makes the bar take the pointer again, although its raycast flag was cleared
    // just before.
    bar->gameObject()->AddComponent<UIButton>();
    Frames(1);
    EXPECT_EQ(ui->hovered(), bar);
    UIWidget* cover = Make("Cover", {0, -200, 0}, 100, 100);
    cover->raycastTarget = true;
    // Lies over the bar at the pointer's position, and the greater depth makes it win the hit
    // test.
    cover->depth = 10;
    Frames(1);
    EXPECT_EQ(ui->hovered(), cover);
    // With the cover inactive the pointer must find the bar beneath it again, without any mouse
    // movement.
    cover->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(ui->hovered(), bar);
}
}  // namespace
