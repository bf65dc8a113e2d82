// The little of ICU's text types the interface's line breaking uses, for the
// browser build, where ICU and its data would outweigh the game.
#pragma once
#include <cstdint>
#include <vector>

using UChar32 = int32_t;
enum UErrorCode { U_ZERO_ERROR = 0, U_UNSUPPORTED_ERROR = 16 };
inline bool U_SUCCESS(UErrorCode e) { return e <= U_ZERO_ERROR; }

namespace icu {
class Locale {
public:
    static const Locale& getRoot() {
        static const Locale root;
        return root;
    }
};

// UTF-16 text: offsets count code units, as ICU's do.
class UnicodeString {
public:
    UnicodeString& append(UChar32 c) {
        if (c >= 0x10000) {
            units_.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units_.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units_.push_back(static_cast<char16_t>(c));
        }
        return *this;
    }
    int32_t length() const { return static_cast<int32_t>(units_.size()); }
    const std::vector<char16_t>& units() const { return units_; }

private:
    std::vector<char16_t> units_;
};
}  // namespace icu
