/*
 * Turns integer tables into comma-separated text and back, checking the exact text, the handling
 * of damaged input and a round trip.
 */
#include "core/TableText.h"

#include <gtest/gtest.h>

namespace {
// Prefilling with 9 tells a slot that Fill left alone from one it set to 0.
std::vector<int> Filled(const std::optional<std::string>& text, size_t size, int before = 9) {
    std::vector<int> table(size, before);
    TableText::Fill(text, table);
    return table;
}
}  // namespace

TEST(TableText, JoinsEveryEntryWithCommasOnly) {
    EXPECT_EQ(TableText::Join({0, 3, -2, 2147483647}), "0,3,-2,2147483647");
    EXPECT_EQ(TableText::Join(std::vector<int>(15, 0)), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(TableText::Join({}), "");
}

TEST(TableText, FillsTheWholeTableFromShortLongAndBrokenTexts) {
    struct Case {
        std::optional<std::string> text;
        std::vector<int> expected;
    };
    // Entries that are missing, unreadable or outside the int range become 0 without shifting
    // their neighbours, and surplus ones are dropped: "3,abc,4" gives 3, 0, 4, 0, 0.
    const std::vector<Case> cases = {
        {"1,1", {1, 1, 0, 0, 0}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", {1, 2, 3, 4, 5}},
        {"3,abc,4", {3, 0, 4, 0, 0}},
        {"1,,2,", {1, 0, 2, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
        {" 7 ,+3,-4,+-3,1.5", {7, 3, -4, 0, 0}},
        {"2147483647,2147483648,-2147483648,-2147483649,0x1", {2147483647, 0, -2147483648, 0, 0}},
        // No text at all: the table keeps what it had.
        {std::nullopt, {9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filled(c.text, 5), c.expected) << (c.text ? *c.text : "null");
    }
}

TEST(TableText, JoinAndFillRoundTrip) {
    std::vector<int> table(250);
    // Gives mixed values from -300 to 699; index 1 gives 919 - 300 = 619.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<int>(i * 7919 % 1000) - 300;
    std::vector<int> back(250, 5);
    TableText::Fill(TableText::Join(table), back);
    EXPECT_EQ(back, table);
}
