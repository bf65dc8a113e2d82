/*
 * Turns characters into cached bitmaps on texture pages, and lines of text into placed rectangles.
 * LayoutLine asks GetGlyph for a glyph; on a miss, that finds the face, rasterises the glyph and
 * lets Place reserve room in rows, called shelves, on the last page. The font's current pixel size
 * is shared state, so Rasterise, Kerning and Metrics set it again before they depend on it.
 */
#include "platform/font/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "platform/font/Utf8.h"

namespace {
// Empty texels around each glyph, so filtering never pulls in a neighbour.
constexpr int kPadding = 1;
}  // namespace

FontAtlas::FontAtlas(Font& font, int pageSize) : font_(font), pageSize_(pageSize) {}

void FontAtlas::AddPage() {
    auto page = std::make_shared<Texture2D>(pageSize_, pageSize_, TextureFormat::Alpha8, false);
    page->name = "font page " + std::to_string(pages_.size());
    page->SetWrapMode(WrapMode::Clamp);
    pages_.push_back(std::move(page));
    // Packing restarts at the new page's bottom-left corner; room left on the previous page stays
    // unused.
    shelf_ = Shelf();
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > pageSize_ || h > pageSize_) return false;
    if (pages_.empty()) AddPage();
    // A full row is closed and the next starts above its tallest glyph; if the height no longer
    // fits, AddPage resets the shelf to 0, 0. On a 1024 page a 10 by 12 glyph takes 12 by 14
    // texels: the first lands at 1, 1 and the next at 13, 1.
    if (shelf_.x + w > pageSize_) shelf_ = Shelf{shelf_.y + shelf_.height, 0, 0};
    if (shelf_.y + h > pageSize_) AddPage();
    x = shelf_.x + kPadding;
    y = shelf_.y + kPadding;
    shelf_.x += w;
    shelf_.height = std::max(shelf_.height, h);
    return true;
}

void FontAtlas::Rasterise(Glyph& glyph) {
    FT_Face face = font_.face(glyph.face);
    font_.SetPixelSize(glyph.face, glyph.pixelSize);
    const bool embolden = font_.emboldened(glyph.face);
    // Emboldening has to happen before rendering, so that path loads without FT_LOAD_RENDER. After
    // a failure the glyph stays cached with page -1 and advance 0.
    if (FT_Load_Glyph(face, glyph.index, embolden ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT
                                                  : FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return;
    const FT_GlyphSlot slot = face->glyph;
    if (embolden) {
        // Thicker strokes (and a wider advance), then the same rendering.
        FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    // Spaces leave here with their advance already set and page still -1.
    if (glyph.width == 0 || glyph.height == 0 || !Place(glyph.width, glyph.height, x, y)) return;
    Texture2D& page = *pages_.back();
    std::vector<uint8_t>& texels = page.MutablePixels();
    for (int row = 0; row < glyph.height; ++row) {
        // Bitmap rows run top down; the page's rows run bottom up.
        const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
        // With y = 1 and height 12, row 0 goes to page row 12 and row 11 to page row 1.
        uint8_t* dst = texels.data() + static_cast<size_t>(y + glyph.height - 1 - row) * pageSize_ + x;
        std::copy_n(src, glyph.width, dst);
    }
    page.Apply();
    glyph.page = pageCount() - 1;
    const float s = static_cast<float>(pageSize_);
    glyph.uv = Rect(x / s, y / s, glyph.width / s, glyph.height / s);
}

const Glyph& FontAtlas::GetGlyph(char32_t codepoint, int pixelSize) {
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // std::map keeps entries in place as it grows, so references returned here and the pointers in
    // a LineLayout stay valid as long as the atlas lives.
    Glyph& glyph = glyphs_[key];
    const Font::GlyphRef ref = font_.Find(codepoint);
    glyph.codepoint = codepoint;
    glyph.pixelSize = pixelSize;
    glyph.missing = !ref.found;
    glyph.face = ref.face;
    glyph.index = ref.index;
    Rasterise(glyph);
    return glyph;
}

float FontAtlas::Kerning(char32_t left, char32_t right, int pixelSize) {
    const Glyph& a = GetGlyph(left, pixelSize);
    const Glyph& b = GetGlyph(right, pixelSize);
    FT_Face face = font_.face(a.face);
    if (a.face != b.face || !FT_HAS_KERNING(face)) return 0;
    // GetGlyph returns early on a hit, so the face may still be at another size.
    font_.SetPixelSize(a.face, pixelSize);
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / 64.0f;
}

FontMetrics FontAtlas::Metrics(int pixelSize) {
    font_.SetPixelSize(0, pixelSize);
    const FT_Size_Metrics& m = font_.face(0)->size->metrics;
    return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

LineLayout FontAtlas::LayoutLine(std::string_view utf8, int pixelSize) {
    LineLayout line;
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c == '\n' || c == '\r') continue;
        if (previous) pen += Kerning(previous, c, pixelSize);
        const Glyph& glyph = GetGlyph(c, pixelSize);
        if (glyph.page >= 0) {
            // A bearingY of 9 with height 12 puts the bottom at -3, below the baseline.
            const Rect rect(pen + glyph.bearingX, static_cast<float>(glyph.bearingY - glyph.height),
                            static_cast<float>(glyph.width), static_cast<float>(glyph.height));
            line.glyphs.push_back({&glyph, rect});
        }
        pen += glyph.advance;
        previous = c;
    }
    line.width = pen;
    return line;
}

float FontAtlas::MeasureText(std::string_view utf8, int pixelSize) { return LayoutLine(utf8, pixelSize).width; }
