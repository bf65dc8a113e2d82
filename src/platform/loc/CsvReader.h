// Reader for comma-separated tables as spreadsheets write them: a field in
// double quotes may hold commas, line breaks and doubled quotes ("").
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

struct CsvRecord {
    int line = 0;  // line of the file on which the record starts, from 1
    std::vector<std::string> fields;
};

class CsvReader {
public:
    // Splits the whole text into records. Blank lines between records are
    // skipped, a leading UTF-8 byte order mark is dropped, and a line break
    // inside a quoted field comes out as a single '\n' whatever the file uses.
    // `sourceName` names the input in error messages ("file:line: ...").
    static Result<std::vector<CsvRecord>> Parse(std::string_view text, const std::string& sourceName);

private:
    CsvReader(std::string_view text, const std::string& sourceName);

    Result<std::vector<CsvRecord>> ReadAll();
    Status ReadRecord(CsvRecord& record);
    Status ReadQuotedField(std::string& field);
    Status ReadPlainField(std::string& field);
    bool AtLineEnd() const;
    void SkipLineEnd();
    Error Fail(int line, const std::string& what) const;

    std::string_view text_;
    const std::string& sourceName_;
    size_t pos_ = 0;
    int line_ = 1;
};
