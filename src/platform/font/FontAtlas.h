// Glyphs of one Font rasterised on demand, at any pixel size, into atlas
// pages (Alpha8 textures of coverage). Pages are fixed in size and never
// move a glyph, so texture coordinates stay valid; a full page starts the
// next one. A page's revision moves on whenever glyphs are added to it, so
// its GPU copy is uploaded again. Works without a GPU: layout only needs
// the metrics.
#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font/Font.h"
#include "platform/math/Geometry.h"
#include "platform/render/Texture2D.h"

struct Glyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    bool missing = false;  // no face has it: the missing-glyph box stands in
    int face = 0;
    unsigned index = 0;
    float advance = 0;             // pixels to the next pen position
    int bearingX = 0, bearingY = 0;  // bitmap's left edge and top above the baseline
    int width = 0, height = 0;      // bitmap size in pixels
    int page = -1;                  // -1 for glyphs with nothing to draw (spaces)
    Rect uv;                        // in the page, origin bottom-left
};

struct FontMetrics {
    float ascender = 0;   // above the baseline
    float descender = 0;  // below it (negative)
    float lineHeight = 0;
};

// A glyph placed on a line: `rect` in pixels relative to the pen start,
// origin bottom-left, baseline at y = 0.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Rect rect;
};

struct LineLayout {
    std::vector<PlacedGlyph> glyphs;  // the drawable ones (spaces only move the pen)
    float width = 0;
};

class FontAtlas {
public:
    explicit FontAtlas(Font& font, int pageSize = 1024);

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    FontMetrics Metrics(int pixelSize);

    LineLayout LayoutLine(std::string_view utf8, int pixelSize);
    float MeasureText(std::string_view utf8, int pixelSize);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture2D>& page(int i) const { return pages_[static_cast<size_t>(i)]; }
    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    void Rasterise(Glyph& glyph);
    bool Place(int width, int height, int& x, int& y);
    void AddPage();

    Font& font_;
    int pageSize_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    Shelf shelf_;
};
