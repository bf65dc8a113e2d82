#pragma once
#include <cstddef>
#include <string_view>

namespace nrbf {

// Offset of the first byte that breaks well-formed UTF-8 (overlong forms,
// surrogates and code points above U+10FFFF included), or npos.
size_t FindInvalidUtf8(std::string_view text);

}  // namespace nrbf
