/*
 * Splits comma-separated text into records in one forward pass. Parse drops the byte order mark,
 * checks the whole text as UTF-8, then runs a reader whose position and line number are shared by
 * the field methods. The first error ends the parse and no records are returned. Checking the
 * encoding first lets the reader step byte by byte, since in valid UTF-8 the bytes for comma,
 * quote and line breaks never occur inside a longer sequence.
 */
#include "platform/loc/CsvReader.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting at text[i], or 0 when it is malformed
// (bad lead byte, missing continuation, overlong form, surrogate, > U+10FFFF).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Allowed range of the second byte. Some lead bytes narrow it: E0 needs at least A0 to reach
    // U+0800, and ED stops at 9F because ED A0 would begin the surrogates at U+D800.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Keeps the reads below inside the text when it ends in the middle of a sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Line (from 1) of the first malformed UTF-8 byte, or 0 when the text is valid.
int FirstBadUtf8Line(std::string_view text) {
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return line;
        if (text[i] == '\n') ++line;
        i += length;
    }
    return 0;
}
}  // namespace

CsvReader::CsvReader(std::string_view text, const std::string& sourceName)
    : text_(text), sourceName_(sourceName) {}

Result<std::vector<CsvRecord>> CsvReader::Parse(std::string_view text, const std::string& sourceName) {
    // Left in place, the mark would become part of the first field and hide an opening quote
    // there.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    if (const int badLine = FirstBadUtf8Line(text)) {
        return MakeError(sourceName + ":" + std::to_string(badLine) + ": text is not valid UTF-8");
    }
    CsvReader reader(text, sourceName);
    return reader.ReadAll();
}

Result<std::vector<CsvRecord>> CsvReader::ReadAll() {
    std::vector<CsvRecord> records;
    while (pos_ < text_.size()) {
        if (AtLineEnd()) {
            SkipLineEnd();
            continue;
        }
        CsvRecord record;
        record.line = line_;
        // Each pass uses up a whole record with its line end, so the next starts at the beginning
        // of a line.
        if (Status status = ReadRecord(record); !status) return Error{status.error()};
        records.push_back(std::move(record));
    }
    return records;
}

Status CsvReader::ReadRecord(CsvRecord& record) {
    for (;;) {
        std::string field;
        // A quote opens a quoted field only as the very first character; after a space it is an
        // error in ReadPlainField.
        const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
        Status status = quoted ? ReadQuotedField(field) : ReadPlainField(field);
        if (!status) return status;
        record.fields.push_back(std::move(field));
        if (pos_ >= text_.size()) return {};
        if (AtLineEnd()) {
            SkipLineEnd();
            return {};
        }
        // Only a quoted field can stop here at something else, as in "a"b; a plain field runs on
        // to a comma, a line end or the end of the text.
        if (text_[pos_] != ',') return Fail(line_, "unexpected text after a closing quote");
        // The loop then reads another field even at the end of the text, so "a," gives two fields,
        // the second empty.
        ++pos_;
    }
}

Status CsvReader::ReadQuotedField(std::string& field) {
    // An unclosed quote is noticed only at the end of the text, so the error names the line where
    // the field opened.
    const int startLine = line_;
    ++pos_;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            return {};
        }
        if (AtLineEnd()) {
            field += '\n';
            SkipLineEnd();
            continue;
        }
        field += c;
        ++pos_;
    }
    return Fail(startLine, "quoted field is not closed");
}

Status CsvReader::ReadPlainField(std::string& field) {
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
        if (text_[pos_] == '"') return Fail(line_, "quote inside a field that does not start with one");
        field += text_[pos_];
        ++pos_;
    }
    return {};
}

bool CsvReader::AtLineEnd() const {
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == '\n') return true;
    // A lone carriage return is ordinary field text; it ends a line only together with a line
    // feed.
    return text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
}

void CsvReader::SkipLineEnd() {
    // Call only when AtLineEnd is true: the character is read without a bounds check, and a
    // carriage return is taken to have its line feed.
    pos_ += text_[pos_] == '\r' ? 2 : 1;
    ++line_;
}

Error CsvReader::Fail(int line, const std::string& what) const {
    return MakeError(sourceName_ + ":" + std::to_string(line) + ": " + what);
}
