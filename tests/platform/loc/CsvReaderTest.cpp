/*
 * Parses small CSV texts and compares the fields, the starting line of each record and the error
 * messages. A parse gives either a list of records or one error that carries the file name passed
 * in, here "t.csv", so no file is read. Line numbers count physical lines, including blank ones
 * and those inside quotes.
 */
#include <gtest/gtest.h>

#include "platform/loc/CsvReader.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

// Leaves out the line numbers, so the cases can be written as plain nested lists.
Rows Fields(const std::vector<CsvRecord>& records) {
    Rows rows;
    for (const CsvRecord& record : records) rows.push_back(record.fields);
    return rows;
}
}  // namespace

TEST(CsvReader, SplitsQuotedAndPlainFields) {
    struct Case {
        const char* name;
        std::string text;
        Rows expected;
    };
    // Two commas always make three fields, so a line of empty fields is a record while a blank
    // line is not. A CRLF inside quotes comes out as a single newline, and a leading byte order
    // mark must not stick to the first key.
    const Case cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"no final newline", "a,b", {{"a", "b"}}},
        {"comma in quotes", "k,\"one, two\"\n", {{"k", "one, two"}}},
        {"doubled quote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        {"newline in quotes", "k,\"two\nlines\"\n", {{"k", "two\nlines"}}},
        {"CRLF everywhere", "a,\"x\r\ny\"\r\nb,c\r\n", {{"a", "x\ny"}, {"b", "c"}}},
        {"empty fields", ",\"\",\n", {{"", "", ""}}},
        {"blank lines skipped", "\na,b\n\r\n\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"byte order mark", "\xEF\xBB\xBFkey,English\n", {{"key", "English"}}},
        {"multibyte text", "k,日本語,Українець\n", {{"k", "日本語", "Українець"}}},
    };
    for (const Case& c : cases) {
        Result<std::vector<CsvRecord>> records = CsvReader::Parse(c.text, "t.csv");
        // ASSERT, because the records of a failed parse must not be read below.
        ASSERT_TRUE(records.ok()) << c.name << ": " << records.error();
        EXPECT_EQ(Fields(*records), c.expected) << c.name;
    }
}

TEST(CsvReader, RecordsTheLineEachRecordStartsOn) {
    Result<std::vector<CsvRecord>> records = CsvReader::Parse("a,b\n\nc,\"multi\nline\"\nd,e\n", "t.csv");
    ASSERT_TRUE(records.ok()) << records.error();
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[0].line, 1);
    EXPECT_EQ((*records)[1].line, 3);
    EXPECT_EQ((*records)[2].line, 5);
}

TEST(CsvReader, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"unclosed quote", "a,b\nc,\"open\nstill open\n", "t.csv:2: quoted field is not closed"},
        {"text after closing quote", "a,b\nc,\"x\"y\n", "t.csv:2: unexpected text after a closing quote"},
        {"quote inside plain field", "a,b\n\nc,x\"y\n", "t.csv:3: quote inside a field that does not start with one"},
        {"invalid UTF-8", "a,b\nc,\xC3\x28\n", "t.csv:2: text is not valid UTF-8"},
        {"overlong UTF-8", "a,\xC0\xAF\n", "t.csv:1: text is not valid UTF-8"},
        {"UTF-8 surrogate", "a,b\n\nc,\xED\xA0\x80\n", "t.csv:3: text is not valid UTF-8"},
        {"truncated UTF-8 at end", "a,\xE6\x97", "t.csv:1: text is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        Result<std::vector<CsvRecord>> records = CsvReader::Parse(c.text, "t.csv");
        ASSERT_FALSE(records.ok()) << c.name;
        EXPECT_EQ(records.error(), c.expected) << c.name;
    }
}
