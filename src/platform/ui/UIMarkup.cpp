/*
 * Decodes UTF-8 into characters that each carry their own style. Parse walks the code points, lets
 * ApplyTag change a running Style for each tag it recognises, and stamps that style on the
 * characters that follow. Strip encodes what Parse leaves over, so both agree on what counts as
 * markup.
 */
#include "platform/ui/UIMarkup.h"

#include <optional>

#include "platform/font/Utf8.h"

namespace {
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Takes 6 or 8 hex digits, with alpha 1 when it is not given. "FF8000" becomes 1, 128 / 255 =
// 0.502 and 0. The even length is what makes reading tag[i + 1] valid.
std::optional<Color> HexColor(const std::u32string& tag) {
    if (tag.size() != 6 && tag.size() != 8) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < tag.size(); i += 2) {
        const int hi = HexDigit(tag[i]), lo = HexDigit(tag[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Colours form a stack, so they nest; the flags do not, and one "[/s]" ends any number of "[s]".
// labelBold is what "[/b]" falls back to, so a bold label stays bold.
struct Style {
    std::vector<Color> colors;
    bool strike = false, underline = false, bold = false;
    bool labelBold = false;
};

// Applies one tag; false when it is not markup and shows as text.
bool ApplyTag(const std::u32string& tag, Style& s) {
    if (tag == U"-") {
        // A surplus "[-]" still counts as markup: it vanishes from the text and changes nothing.
        if (!s.colors.empty()) s.colors.pop_back();
        return true;
    }
    if (tag == U"s" || tag == U"/s") return (s.strike = tag == U"s"), true;
    if (tag == U"u" || tag == U"/u") return (s.underline = tag == U"u"), true;
    if (tag == U"b" || tag == U"/b") return (s.bold = tag == U"b" || s.labelBold), true;
    if (std::optional<Color> c = HexColor(tag)) {
        s.colors.push_back(*c);
        return true;
    }
    return false;
}
}  // namespace

std::vector<StyledChar> UIMarkup::Parse(std::string_view utf8, bool bold, bool encoding) {
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    Style style;
    style.bold = style.labelBold = bold;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (encoding && cps[i] == '[') {
            // The longest tag has 8 characters, which puts its ']' at i + 9; the limit keeps a
            // lone '[' from scanning the whole text.
            size_t close = i + 1;
            while (close < cps.size() && close - i <= 9 && cps[close] != ']') ++close;
            if (close < cps.size() && cps[close] == ']') {
                const std::u32string tag(cps.begin() + static_cast<long>(i) + 1, cps.begin() + static_cast<long>(close));
                if (ApplyTag(tag, style)) {
                    // The loop's ++i then steps past the ']'. A refused tag falls through instead
                    // and only its '[' is output, so in "[[b]" the second bracket still opens a
                    // tag.
                    i = close;
                    continue;
                }
            }
        }
        StyledChar c;
        c.codepoint = cps[i];
        c.hasColor = !style.colors.empty();
        if (c.hasColor) c.color = style.colors.back();
        c.strike = style.strike;
        c.underline = style.underline;
        c.bold = style.bold;
        out.push_back(c);
    }
    return out;
}

std::string UIMarkup::Strip(std::string_view utf8) {
    std::string text;
    for (const StyledChar& c : Parse(utf8, false)) text += Utf8::Encode(c.codepoint);
    return text;
}
