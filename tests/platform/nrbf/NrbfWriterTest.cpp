/*
 * Compares the writer's output with bytes set down by hand, once for a whole small file and once
 * for the ids and length prefixes of strings. This fixes the format independently of the reader.
 * The positions in the second test are added up from the record sizes, so a change to the header,
 * library or class record moves them.
 */
#include <gtest/gtest.h>

#include "NrbfFixtures.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

using nrbf::Value;

TEST(NrbfWriter, WritesTheRecordsTheRuntimeWrites) {
    // 1031 is 0x0407, whose two low bytes differ, so the expected 07 04 shows that the low byte
    // comes first.
    const std::vector<Value> values{std::string("hi"), int32_t{1031}, std::monostate{}, std::monostate{}};
    const std::vector<uint8_t> expected{
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
        0x0C, 0x02, 0x00, 0x00, 0x00, 0x03, 'L', 'i', 'b',                                                    // library 2
        0x05, 0x01, 0x00, 0x00, 0x00, 0x03, 'B', 'o', 'x', 0x04, 0x00, 0x00, 0x00,                            // class 1
        0x01, 's', 0x01, 'n', 0x01, 't', 0x01, 'u',                                                           // names
        0x01, 0x00, 0x01, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00,  // String, Primitive, String, String; Int32; library
        0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'h', 'i',          // string object 3
        0x07, 0x04, 0x00, 0x00,                                // 1031 inline
        0x0A, 0x0A,                                            // one null record per null member
        0x0B};
    EXPECT_EQ(nrbf::Write(nrbf_fixture::BoxShape(), values, "Lib"), expected);
}

TEST(NrbfWriter, GivesEveryStringAFreshIdAndSevenBitLengths) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // Lengths are written seven bits at a time, lowest first, with the high bit set when more
    // follow: 300 = 44 + 2 * 128 gives AC 02. 127 is the last length that fits one byte, and 16384
    // the first that needs three.
    const Case cases[] = {{0, {0x00}},          {127, {0x7F}},       {128, {0x80, 0x01}},
                          {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    const nrbf::ClassShape shape{"C", {{"a", nrbf::MemberKind::String}, {"b", nrbf::MemberKind::String}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        // The same text is passed twice: the second member must get its own string object with id
        // 4, not a reference to object 3.
        const auto bytes = nrbf::Write(shape, {text, text}, "L");
        // header 17, library 7, class record 21; then the first string object
        const size_t first = 45;
        ASSERT_GT(bytes.size(), first + 5 + c.prefix.size());
        EXPECT_EQ(bytes[first], 0x06);
        EXPECT_EQ(bytes[first + 1], 3);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin() + first + 5));
        // Skips the type byte, the four id bytes, the prefix and the text. For length 300 that is
        // 45 + 5 + 2 + 300 = 352, and the file ends at 660 with the end record.
        const size_t second = first + 5 + c.prefix.size() + c.length;
        EXPECT_EQ(bytes[second], 0x06);
        EXPECT_EQ(bytes[second + 1], 4);
        EXPECT_EQ(bytes.size(), second + 5 + c.prefix.size() + c.length + 1);
    }
}

}  // namespace
