#include <gtest/gtest.h>

#include "platform/font/FontAtlas.h"
#include "platform/font/Utf8.h"

namespace {
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = Font::LoadDefault(true);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        font = std::move(*loaded);
        atlas = std::make_unique<FontAtlas>(*font, 256);
    }
    std::unique_ptr<Font> font;
    std::unique_ptr<FontAtlas> atlas;
};

// Share of a glyph's bitmap that is inked in the atlas.
int InkedTexels(const FontAtlas& atlas, const Glyph& g) {
    const Texture2D& page = *atlas.page(g.page);
    const int x0 = static_cast<int>(g.uv.x * page.width() + 0.5f);
    const int y0 = static_cast<int>(g.uv.y * page.height() + 0.5f);
    int inked = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) inked += page.GetPixel(x0 + x, y0 + y).a > 0.5f;
    return inked;
}
}  // namespace

TEST_F(FontAtlasTest, EveryScriptOfTheGameHasRealGlyphs) {
    const char* texts[] = {"Polski łąka", "Русский", "日本語", "简体中文", "Ärger Straße"};
    for (const char* text : texts) {
        const LineLayout line = atlas->LayoutLine(text, 32);
        EXPECT_GT(line.width, 0) << text;
        for (char32_t c : Utf8::Decode(text)) {
            const Glyph& g = atlas->GetGlyph(c, 32);
            EXPECT_FALSE(g.missing) << text << " U+" << std::hex << static_cast<uint32_t>(c);
            EXPECT_NE(g.index, 0u) << text;
            EXPECT_GT(g.advance, 0) << text;
            if (c == ' ') continue;
            ASSERT_GE(g.page, 0) << text;
            EXPECT_GT(g.width, 0);
            EXPECT_GT(g.height, 0);
            EXPECT_GT(InkedTexels(*atlas, g), g.width * g.height / 10) << text;
        }
    }
    // Kana and hanzi come from the fallback face, Latin and Cyrillic from the first.
    EXPECT_EQ(atlas->GetGlyph(U'日', 32).face, 1);
    EXPECT_EQ(atlas->GetGlyph(U'ą', 32).face, 0);
    EXPECT_EQ(atlas->GetGlyph(U'Ж', 32).face, 0);
}

TEST_F(FontAtlasTest, UnknownCharactersAreMarkedMissing) {
    const Glyph& g = atlas->GetGlyph(0x10FFFD, 24);  // private use: no font has it
    EXPECT_TRUE(g.missing);
    EXPECT_EQ(g.index, 0u);
}

TEST_F(FontAtlasTest, MetricsScaleWithSizeAndKerningTightensPairs) {
    const FontMetrics small = atlas->Metrics(16), large = atlas->Metrics(32);
    EXPECT_GT(small.ascender, 0);
    EXPECT_LT(small.descender, 0);
    EXPECT_GE(small.lineHeight, small.ascender - small.descender);
    EXPECT_NEAR(large.lineHeight, 2 * small.lineHeight, 2.0f);
    EXPECT_LT(atlas->Kerning('A', 'V', 32), 0);
    EXPECT_EQ(atlas->Kerning('A', U'日', 32), 0);  // different faces never kern
    const float kerned = atlas->MeasureText("AV", 32);
    EXPECT_LT(kerned, atlas->GetGlyph('A', 32).advance + atlas->GetGlyph('V', 32).advance);
}

TEST_F(FontAtlasTest, LayoutPlacesGlyphsOnTheBaselineLeftToRight) {
    const LineLayout line = atlas->LayoutLine("Hg y", 40);
    ASSERT_EQ(line.glyphs.size(), 3u);  // the space moves the pen but draws nothing
    const Rect h = line.glyphs[0].rect, g = line.glyphs[1].rect, y = line.glyphs[2].rect;
    EXPECT_NEAR(h.yMin(), 0, 1.0f);  // H sits on the baseline
    EXPECT_LT(g.yMin(), -3);         // g hangs below it
    EXPECT_GT(g.xMin(), h.xMin());
    EXPECT_GT(y.xMin() - g.xMax(), atlas->GetGlyph(' ', 40).advance * 0.5f);
    EXPECT_NEAR(line.width, atlas->MeasureText("Hg y", 40), 1e-4f);
}

TEST_F(FontAtlasTest, FullPagesStartNewOnesAndAddingGlyphsBumpsTheRevision) {
    const Glyph& first = atlas->GetGlyph('A', 48);
    ASSERT_EQ(atlas->pageCount(), 1);
    const uint64_t revision = atlas->page(0)->revision();
    const Rect uv = first.uv;
    atlas->GetGlyph('B', 48);
    EXPECT_NE(atlas->page(0)->revision(), revision);
    // A 256 page holds a few dozen large CJK glyphs at most.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) atlas->GetGlyph(c, 48);
    EXPECT_GT(atlas->pageCount(), 1);
    EXPECT_TRUE(atlas->GetGlyph('A', 48).uv == uv);  // placed glyphs never move
    EXPECT_EQ(atlas->GetGlyph(0x4E00 + 119, 48).page, atlas->pageCount() - 1);
}

TEST(Font, ReportsUnreadableFilesByName) {
    auto missing = Font::Load({"/nonexistent/font.ttf"});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/font.ttf"), std::string::npos);
    auto none = Font::Load({});
    EXPECT_FALSE(none.ok());
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"a\xC5\x82\xE6\x97\xA5\xF0\x9F\x98\x80", U"a\u0142\u65E5\U0001F600"},
        {"\x80x", U"\uFFFDx"},                    // stray continuation byte
        {"\xE6\x97", U"\uFFFD"},                  // cut off at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // over-long slash
        {"\xED\xA0\x80!", U"\uFFFD!"},            // a surrogate
        {"\xE6\x97z", U"\uFFFDz"},                // cut off before an ASCII byte
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> decoded = Utf8::Decode(c.text);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
    }
    for (char32_t cp : {U'a', U'\u0142', U'\u65E5', U'\U0001F600'}) {
        const std::vector<char32_t> round = Utf8::Decode(Utf8::Encode(cp));
        ASSERT_EQ(round.size(), 1u);
        EXPECT_EQ(round[0], cp);
    }
}

// Droid Sans Fallback has no bold cut: the bold font thickens its Japanese
// and Chinese strokes, so they stand beside bold Latin letters with about the
// same gain in weight, and leaves DejaVu's own bold alone.
TEST_F(FontAtlasTest, BoldThickensJapaneseAndChineseLikeLatin) {
    auto regularFont = Font::LoadDefault(false);
    ASSERT_TRUE(regularFont.ok()) << regularFont.error();
    FontAtlas regular(**regularFont, 256);
    EXPECT_FALSE(font->emboldened(0));
    EXPECT_TRUE(font->emboldened(1));
    EXPECT_FALSE((*regularFont)->emboldened(1));
    auto gain = [&](char32_t c) {
        const Glyph& heavy = atlas->GetGlyph(c, 48);
        const Glyph& plain = regular.GetGlyph(c, 48);
        return static_cast<double>(InkedTexels(*atlas, heavy)) / InkedTexels(regular, plain);
    };
    const double latin = (gain(U'H') + gain(U'e') + gain(U'Ж')) / 3;
    for (char32_t c : {U'日', U'運', U'パ', U'灵'}) {
        const double cjk = gain(c);
        EXPECT_GT(cjk, 1.15) << static_cast<uint32_t>(c);
        EXPECT_NEAR(cjk, latin, latin * 0.35) << static_cast<uint32_t>(c) << " against Latin " << latin;
    }
}
