#include "platform/ui/UITextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/font/FontAtlas.h"
#include "platform/ui/UIFonts.h"

namespace {
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80 && c < 0xFF00 && c != 0x3000; }

struct Pen {
    const std::vector<StyledChar>& text;
    const TextLayoutSettings& settings;
    TextLayout& out;
    LaidLine line;
    float x = 0;
    float inkEnd = 0;  // the pen after the last character that is not a space
    char32_t previous = 0;
    bool previousBold = false;
};

void CloseBars(LaidLine& line, const std::vector<StyledChar>& text, int pixelSize, const FontMetrics& m) {
    const float thickness = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 14.0f));
    for (bool strike : {true, false}) {
        LaidBar* open = nullptr;
        for (const LaidGlyph& g : line.glyphs) {
            const StyledChar& c = text[g.source];
            const bool on = strike ? c.strike : c.underline;
            if (!on) {
                open = nullptr;
                continue;
            }
            if (!open) {
                const float y = strike ? std::round(m.ascender * 0.3f) : -thickness * 1.5f;
                line.bars.push_back({g.rect.x, g.rect.xMax(), y, thickness, g.source});
                open = &line.bars.back();
            }
            open->x1 = std::max(open->x1, g.rect.xMax());
        }
    }
}

void PlaceChar(Pen& pen, size_t index, FontAtlas& font) {
    const StyledChar& c = pen.text[index];
    const int size = pen.settings.pixelSize;
    if (pen.previous && pen.previousBold == c.bold) pen.x += font.Kerning(pen.previous, c.codepoint, size);
    const Glyph& glyph = font.GetGlyph(c.codepoint, size);
    if (glyph.missing) ++pen.out.missingGlyphs;
    if (glyph.page >= 0) {
        const Rect rect(pen.x + static_cast<float>(glyph.bearingX), static_cast<float>(glyph.bearingY - glyph.height),
                        static_cast<float>(glyph.width), static_cast<float>(glyph.height));
        pen.line.glyphs.push_back({&glyph, rect, index});
    }
    pen.x += glyph.advance;
    if (!IsSpace(c.codepoint)) pen.inkEnd = pen.x;
    pen.previous = c.codepoint;
    pen.previousBold = c.bold;
}

float Advance(const StyledChar& c, FontAtlas& font, int size) { return font.GetGlyph(c.codepoint, size).advance; }

// Where the next line should start: the end of the word that would pass
// the width, found by measuring ahead.
size_t WordEnd(const std::vector<StyledChar>& text, size_t i) {
    if (BreaksAnywhere(text[i].codepoint)) return i + 1;
    size_t j = i;
    while (j < text.size() && !IsSpace(text[j].codepoint) && text[j].codepoint != '\n' &&
           !(j > i && BreaksAnywhere(text[j].codepoint)))
        ++j;
    return j;
}
}  // namespace

TextLayout UITextLayout::Build(const std::vector<StyledChar>& text, const TextLayoutSettings& settings) {
    TextLayout out;
    FontAtlas* regular = UIFonts::Get(false);
    FontAtlas* bold = UIFonts::Get(true);
    if (!regular || !bold) return out;
    const FontMetrics m = bold->Metrics(settings.pixelSize);
    out.ascender = m.ascender;
    out.lineHeight = m.lineHeight + settings.lineSpacing;
    Pen pen{text, settings, out, {}, 0, 0, 0, false};
    auto fontOf = [&](const StyledChar& c) -> FontAtlas& { return c.bold ? *bold : *regular; };
    auto newLine = [&] {
        CloseBars(pen.line, text, settings.pixelSize, m);
        // Trailing spaces do not count towards the line's width.
        pen.line.width = pen.inkEnd;
        out.lines.push_back(std::move(pen.line));
        pen.line = {};
        pen.x = pen.inkEnd = 0;
        pen.previous = 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = text[i].codepoint;
        if (cp == '\n') {
            newLine();
            ++i;
            continue;
        }
        if (IsSpace(cp) && pen.x == 0 && !out.lines.empty() && settings.maxWidth > 0) {
            ++i;  // a wrapped line does not start with the space it broke at
            continue;
        }
        if (settings.maxWidth > 0 && !IsSpace(cp)) {
            const size_t end = WordEnd(text, i);
            float wordWidth = 0;
            for (size_t k = i; k < end; ++k) wordWidth += Advance(text[k], fontOf(text[k]), settings.pixelSize);
            if (pen.x > 0 && pen.x + wordWidth > settings.maxWidth) {
                newLine();
                continue;
            }
            if (pen.x == 0 && wordWidth > settings.maxWidth) {
                // A word longer than the line breaks where it must.
                PlaceChar(pen, i, fontOf(text[i]));
                if (i + 1 < text.size() && pen.x + Advance(text[i + 1], fontOf(text[i + 1]), settings.pixelSize) >
                                                settings.maxWidth)
                    newLine();
                ++i;
                continue;
            }
            for (size_t k = i; k < end; ++k) PlaceChar(pen, k, fontOf(text[k]));
            i = end;
            continue;
        }
        PlaceChar(pen, i, fontOf(text[i]));
        ++i;
    }
    newLine();
    if (settings.maxLines > 0 && static_cast<int>(out.lines.size()) > settings.maxLines) {
        out.lines.resize(static_cast<size_t>(settings.maxLines));
        out.truncated = true;
    }
    for (const LaidLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lines.empty() ? 0 : m.lineHeight + out.lineHeight * static_cast<float>(out.lines.size() - 1);
    return out;
}
