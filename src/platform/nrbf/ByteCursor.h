// Bounded little-endian reading over a byte span. The first failure is kept
// as the error, prefixed with its byte offset; every read after it fails too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nrbf {

// Names what is being read, for error messages only, so the text is built
// only when one is needed: "the value" of member "t_p_d" reads
// "the value of member 't_p_d'".
struct Field {
    Field(const char* text) : text(text) {}
    Field(const char* text, std::string_view member) : text(text), member(member) {}
    std::string Describe() const;

    std::string_view text;
    std::string_view member;
};

class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    // Always false, so callers can `return Fail(...)`.
    bool Fail(size_t offset, const std::string& message);
    const std::string& Error() const { return *error_; }

    bool Byte(uint8_t& out, const Field& what);
    bool Int32(int32_t& out, const Field& what);
    // A length-prefixed UTF-8 string of at most maxBytes bytes (not checked
    // for valid UTF-8 here).
    bool String(std::string& out, const Field& what, size_t maxBytes);

private:
    bool Need(size_t count, const Field& what);
    bool Length(uint32_t& out, const Field& what);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::optional<std::string> error_;
};

}  // namespace nrbf
