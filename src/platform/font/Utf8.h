// UTF-8 to code points. Broken sequences (stray continuation bytes, cut-off
// or over-long forms, surrogates, values past U+10FFFF) become U+FFFD
// rather than being skipped, so a bad string still shows where it is bad.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Utf8 {
inline constexpr char32_t kReplacement = 0xFFFD;
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codepoint);
}  // namespace Utf8
