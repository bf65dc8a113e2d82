// The sample screen drawn by the real renderer in a window under Xvfb, in
// three languages; the pictures go to docs/screens/ for people to look at.
#include <gtest/gtest.h>

#include "platform/loc/Localization.h"
#include "platform/render/GLRenderer.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/window/Window.h"
#include "support/Xvfb.h"
#include "UITestFixture.h"
#include "support/TestPaths.h"

namespace {
class UIScreenshotTest : public UITestFixture {
protected:
    void ConfigureEngine(EngineOptions&) override {
        std::vector<std::string> roots = Assets::Roots();
        roots.insert(roots.begin(), TestPaths::SourceDir() + "/tests/data/ui");
        Assets::SetRoots(roots);
    }
    void TearDown() override {
        // The renderer goes before the window because its GL objects need the window's context.
        // The language is reset so that later tests do not inherit the last one chosen here.
        renderer.reset();
        window.reset();
        Loc::Reset();
        UITestFixture::TearDown();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};

// Sum of the three channel differences, from 0 for equal colours to 3 for black against white;
// alpha is ignored.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST_F(UIScreenshotTest, SampleScreenInJapaneseRussianAndPolish) {
    REQUIRE_DISPLAY();
    WindowSettings settings;
    settings.title = "interface sample";
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    auto created = Window::Create(settings);
    ASSERT_TRUE(created.ok()) << created.error();
    window = std::move(*created);
    auto gl = GLRenderer::Create(false);
    ASSERT_TRUE(gl.ok()) << gl.error();
    renderer = std::move(*gl);
    // The drawable size can differ from the requested one, so the layout, the frame and the
    // picture all use this value.
    const Vector2Int size = window->drawableSize();
    Screen::SetSize(size.x, size.y);

    Run("load ui_sample");  // replaces the fixture's scene and its root
    // Pixel reads its scale from this pointer, and the old root went away with the fixture's
    // scene.
    root = GameObject::Find("UI Root")->GetComponent<UIRoot>();
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* language;
        const char* file;
        const char* resume;
    };
    for (const Case& c : {Case{"日本語", "ja", "再開"}, Case{"Русский", "ru", "Продолжить игру"},
                          Case{"Polski", "pl", "Wznów"}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Loc::SetLanguage(c.language));
        Frames(2);
        EXPECT_EQ(Run("text \"UI Root/Panel/ResumeButton/Label\""), Json(c.resume));
        // Walks all labels under the root, so a font without Japanese or Cyrillic glyphs fails
        // here with the path of the label.
        for (UILabel* label : GameObject::Find("UI Root")->GetComponentsInChildren<UILabel>()) {
            EXPECT_FALSE(label->layout().lines.empty()) << label->gameObject()->Path();
            EXPECT_EQ(label->layout().missingGlyphs, 0) << label->gameObject()->Path() << ": " << label->text;
        }
        const UIDrawList* list = UI::CurrentDrawList();
        ASSERT_TRUE(list && list->InRange());
        renderer->BeginFrame(size.x, size.y);
        renderer->DrawUI(*list);
        renderer->EndFrame();
        // Read before Swap, since the back buffer's content is undefined afterwards.
        const Image image = renderer->ReadPixels();
        window->Swap();
        ASSERT_EQ(image.width(), size.x);
        const std::string path = TestPaths::SourceDir() + "/docs/screens/ui_sample_" + c.file + ".png";
        ASSERT_TRUE(image.WritePng(path).ok());

        // Spot checks in the picture (top-left origin): the backdrop, the
        // panel and the two buttons show their colours.
        auto at = [&](Vector2 virtualPoint) {
            // Pixel counts y from the bottom and the image from the top, so the row is flipped. At
            // 1280 x 720 the point (-900, -500) is (40, 26.7) on the screen, which reads column
            // 40, row 719 - 26 = 693.
            const Vector2 p = Pixel(virtualPoint);
            return image.GetPixel(static_cast<int>(p.x), image.height() - 1 - static_cast<int>(p.y));
        };
        // Each point is chosen in virtual pixels on a plain area, in the order backdrop, panel,
        // left button, right button. A small distance is allowed instead of exact equality.
        EXPECT_LT(Distance(at({-900, -500}), Color::FromBytes(0x2E, 0x4A, 0x6B)), 0.1f);
        EXPECT_LT(Distance(at({-560, 260}), Color::FromBytes(0xF4, 0xF1, 0xE8)), 0.1f);
        EXPECT_LT(Distance(at({-530, -320}), Color::FromBytes(0x3A, 0x9D, 0x5D)), 0.15f);
        EXPECT_LT(Distance(at({530, -320}), Color::FromBytes(0xD9, 0x57, 0x3B)), 0.15f);
    }
}
}  // namespace
