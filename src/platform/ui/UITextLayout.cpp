#include "platform/ui/UITextLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "platform/font/FontAtlas.h"
#include "platform/ui/UIFonts.h"

namespace {
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Where a line may break, by the Unicode line-breaking rules (ICU): between
// words of Latin and Cyrillic text, between most CJK characters but not
// before closing punctuation or small kana. opportunity[i] says whether a
// line may start at character i.
std::vector<bool> BreakOpportunities(const std::vector<StyledChar>& text) {
    std::vector<bool> opportunity(text.size() + 1, false);
    icu::UnicodeString units;
    std::vector<size_t> charAt;  // UTF-16 offset -> character index
    for (size_t i = 0; i < text.size(); ++i) {
        const int32_t before = units.length();
        units.append(static_cast<UChar32>(text[i].codepoint));
        for (int32_t k = before; k < units.length(); ++k) charAt.push_back(i);
    }
    charAt.push_back(text.size());
    // One iterator for every label: building one loads the rules.
    static std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!iterator) {
        // Without ICU's data, spaces are the only breaks.
        for (size_t i = 1; i < text.size(); ++i) opportunity[i] = IsSpace(text[i - 1].codepoint);
        return opportunity;
    }
    iterator->setText(units);
    for (int32_t b = iterator->first(); b != icu::BreakIterator::DONE; b = iterator->next()) {
        opportunity[charAt[static_cast<size_t>(b)]] = true;
    }
    return opportunity;
}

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

// The end of the piece of text that starts at i and may not be broken: the
// next place a line may break, or an explicit line break. Spaces belong to
// the piece before them.
size_t SegmentEnd(const std::vector<StyledChar>& text, const std::vector<bool>& opportunity, size_t i) {
    size_t j = i + 1;
    while (j < text.size() && !opportunity[j] && text[j].codepoint != '\n') ++j;
    return j;
}

// The segment's width up to its last letter: spaces at a line's end hang
// past it.
float InkWidth(const std::vector<StyledChar>& text, size_t begin, size_t end, FontAtlas& regular, FontAtlas& bold,
               int size) {
    float width = 0, ink = 0;
    for (size_t k = begin; k < end; ++k) {
        width += Advance(text[k], text[k].bold ? bold : regular, size);
        if (!IsSpace(text[k].codepoint)) ink = width;
    }
    return ink;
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
    const std::vector<bool> opportunity = BreakOpportunities(text);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i].codepoint == '\n') {
            newLine();
            ++i;
            continue;
        }
        const size_t end = SegmentEnd(text, opportunity, i);
        if (settings.maxWidth > 0) {
            const float ink = InkWidth(text, i, end, *regular, *bold, settings.pixelSize);
            if (pen.x > 0 && pen.x + ink > settings.maxWidth) newLine();
            if (pen.x == 0 && ink > settings.maxWidth) {
                // A word longer than the line breaks where it must: the line
                // is filled, and the rest of the word goes on the next one.
                ++out.brokenWords;
                for (size_t k = i; k < end; ++k) {
                    const float advance = Advance(text[k], fontOf(text[k]), settings.pixelSize);
                    if (pen.x > 0 && !IsSpace(text[k].codepoint) && pen.x + advance > settings.maxWidth) newLine();
                    PlaceChar(pen, k, fontOf(text[k]));
                }
                i = end;
                continue;
            }
        }
        for (size_t k = i; k < end; ++k) PlaceChar(pen, k, fontOf(text[k]));
        i = end;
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
