// Where a line may break in the browser build (see compat/unicode/brkiter.h).
#include <unicode/brkiter.h>

namespace {
struct CodePoint {
    char32_t c;
    int32_t offset;  // in UTF-16 units
};

// U+3000 also lies inside IsWide's first range, so setText has to test for spaces before it tests
// for wide characters.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line must not start with: closing marks and small kana.
bool NoBreakBefore(char32_t c) {
    static const char32_t kClosing[] = {U'、', U'。', U'，', U'．', U'」', U'』', U'）', U'】', U'〉', U'》',
                                        U'！', U'？', U'：', U'；', U'ー', U'…', U'・', U'ゝ', U'ゞ', U'々',
                                        U'!',  U'?',  U')',  U']',  U'}',  U',',  U'.',  U':',  U';'};
    for (char32_t k : kClosing)
        if (c == k) return true;
    static const char32_t kSmallKana[] = {U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ',
                                          U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ'};
    for (char32_t k : kSmallKana)
        if (c == k) return true;
    return false;
}

// Characters a line must not end with: opening marks.
bool NoBreakAfter(char32_t c) {
    static const char32_t kOpening[] = {U'「', U'『', U'（', U'【', U'〈', U'《', U'(', U'[', U'{'};
    for (char32_t k : kOpening)
        if (c == k) return true;
    return false;
}

// Everything from 0xC0 up counts as a letter, so accented Latin works around a hyphen without a
// table.
bool IsLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0; }
}  // namespace

namespace icu {
// Decodes the text into code points, then judges each neighbouring pair. Boundaries come out in
// ascending order: "a b" gives 0, 2, 3, and empty text gives only 0.
void BreakIterator::setText(const UnicodeString& text) {
    std::vector<CodePoint> points;
    const std::vector<char16_t>& u = text.units();
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        const int32_t at = static_cast<int32_t>(i);
        // Units D840 DC00 become 0x10000 + (0x40 << 10) + 0 = 0x20000. The offset stays that of
        // the first unit, so no boundary falls inside a pair.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        points.push_back({c, at});
    }
    boundaries_.assign(1, 0);
    index_ = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const char32_t before = points[i - 1].c, after = points[i].c;
        bool breaks = false;
        // In a run of spaces only the last one allows a break, so the whole run stays on the line
        // it ends.
        if (IsSpace(before)) {
            breaks = !IsSpace(after);
        } else if (IsSpace(after) || NoBreakBefore(after) || NoBreakAfter(before)) {
            breaks = false;
        } else if (IsWide(before) || IsWide(after)) {
            breaks = true;
        } else if (before == '-' && i >= 2 && IsLetter(points[i - 2].c) && IsLetter(after)) {
            // "re-do" may break at offset 3, but "-5" and "a -b" may not break after the hyphen,
            // as both its neighbours must be letters.
            breaks = true;
        }
        if (breaks) boundaries_.push_back(points[i].offset);
    }
    if (!u.empty()) boundaries_.push_back(text.length());
}
}  // namespace icu
