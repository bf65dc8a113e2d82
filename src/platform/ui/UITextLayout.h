// Lays styled text out in pixels: glyphs from the interface fonts, kerning,
// line breaks where the Unicode line-breaking rules allow them (between
// words; between CJK characters except before closing punctuation and
// small kana), explicit line breaks, and the lines' strike-through and
// underline bars.
#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/ui/UIMarkup.h"

struct Glyph;

struct TextLayoutSettings {
    int pixelSize = 32;
    float maxWidth = 0;      // pixels; 0: no wrapping
    float lineSpacing = 0;   // extra pixels between lines
    int maxLines = 0;        // 0: no limit
};

struct LaidGlyph {
    const Glyph* glyph = nullptr;
    Rect rect;  // pixels; x from the line's start, y from the line's baseline
    size_t source = 0;  // index into the styled text
};

struct LaidBar {
    float x0 = 0, x1 = 0;
    float y = 0, thickness = 1;  // from the baseline
    size_t source = 0;           // a character whose colour the bar takes
};

struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidBar> bars;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;
    float lineHeight = 0;   // baseline to baseline
    float ascender = 0;
    float height = 0;       // of all lines
    float width = 0;        // of the widest line
    int missingGlyphs = 0;  // characters no font has (drawn as boxes)
    bool truncated = false; // lines were dropped by maxLines
    int brokenWords = 0;    // words wider than the line, broken inside
};

class UITextLayout {
public:
    static TextLayout Build(const std::vector<StyledChar>& text, const TextLayoutSettings& settings);
};
