// Line-break opportunities for the browser build: after spaces, after a
// hyphen inside a word, and around CJK characters except before closing
// punctuation and small kana or after opening punctuation. The text start
// and end are always boundaries, as with ICU.
#pragma once
#include <memory>

#include "unicode/unistr.h"

namespace icu {
class BreakIterator {
public:
    static constexpr int32_t DONE = -1;

    static BreakIterator* createLineInstance(const Locale&, UErrorCode& status) {
        status = U_ZERO_ERROR;
        return new BreakIterator();
    }

    void setText(const UnicodeString& text);
    int32_t first() {
        index_ = 0;
        return boundaries_.empty() ? DONE : boundaries_[0];
    }
    int32_t next() {
        return ++index_ < boundaries_.size() ? boundaries_[index_] : DONE;
    }

private:
    std::vector<int32_t> boundaries_;
    size_t index_ = 0;
};
}  // namespace icu
