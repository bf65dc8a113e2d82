#include <gtest/gtest.h>

#include "platform/nrbf/Utf8.h"

namespace {

TEST(Utf8, FindsTheFirstByteThatBreaksTheEncoding) {
    struct Case {
        std::string text;
        size_t bad;
    };
    constexpr size_t kValid = std::string_view::npos;
    const Case cases[] = {
        {"", kValid},
        {"plain 1,2,3", kValid},
        {"zażółć 日本 \xF0\x9F\x99\x82 \xF4\x8F\xBF\xBF", kValid},
        {"ab\x80", 2},              // continuation without a lead
        {"a\xC0\xAF", 1},           // overlong slash
        {"a\xE0\x80\xAF", 1},       // overlong in three bytes
        {"\xED\xA0\x80", 0},        // surrogate
        {"x\xF4\x90\x80\x80", 1},   // above U+10FFFF
        {"xy\xE6\x97", 2},          // cut short at the end
        {"\xE6\x97z", 0},           // third byte not a continuation
        {"ok\xFF", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nrbf::FindInvalidUtf8(c.text), c.bad);
    }
}

}  // namespace
