/*
 * Decodes bytes, integers and strings through one shared position and one shared error. Byte and
 * Int32 ask Need for room before touching the span. String takes its size from Length, which reads
 * through Byte, so a stored error stops each of these paths at Need.
 */
#include "platform/nrbf/ByteCursor.h"

namespace nrbf {

std::string Field::Describe() const {
    std::string out(text);
    if (!member.empty()) {
        out.append(" of member '").append(member).append("'");
    }
    return out;
}

bool ByteCursor::Fail(size_t offset, const std::string& message) {
    // Keeps the root cause: a later failure cannot overwrite the first message.
    if (!error_) {
        error_ = "byte " + std::to_string(offset) + ": " + message;
    }
    return false;
}

bool ByteCursor::Need(size_t count, const Field& what) {
    if (error_) {
        return false;
    }
    if (Remaining() >= count) {
        return true;
    }
    return Fail(pos_, "data ends inside " + what.Describe());
}

bool ByteCursor::Byte(uint8_t& out, const Field& what) {
    if (!Need(1, what)) {
        return false;
    }
    out = bytes_[pos_++];
    return true;
}

bool ByteCursor::Int32(int32_t& out, const Field& what) {
    if (!Need(4, what)) {
        return false;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Widening to unsigned first keeps a shift by 24 out of the sign bit. 2A 01 00 00 gives 42
        // + 256 = 298.
        bits |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
    }
    out = static_cast<int32_t>(bits);
    return true;
}

// Seven bits per byte, low group first; five bytes at most, and the fifth may
// only carry the top bits of a non-negative 32-bit length.
bool ByteCursor::Length(uint32_t& out, const Field& what) {
    const size_t start = pos_;
    out = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t byte = 0;
        if (!Byte(byte, what)) {
            return false;
        }
        // The fifth byte supplies bits 28 to 30; a larger value would exceed 2^31 - 1 or announce
        // a sixth byte.
        if (i == 4 && byte > 0x07) {
            break;
        }
        // AC 02 gives 44 + (2 << 7) = 300.
        out |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return Fail(start, "malformed length of " + what.Describe());
}

bool ByteCursor::String(std::string& out, const Field& what, size_t maxBytes) {
    const size_t start = pos_;
    uint32_t length = 0;
    if (!Length(length, what)) {
        return false;
    }
    if (length > maxBytes) {
        return Fail(start, what.Describe() + " is " + std::to_string(length) + " bytes long, more than the " +
                               std::to_string(maxBytes) + " allowed");
    }
    // Checked before assign, so a false length cannot trigger a large allocation or a read past
    // the span.
    if (length > Remaining()) {
        return Fail(start, what.Describe() + " needs " + std::to_string(length) + " bytes but only " +
                               std::to_string(Remaining()) + " remain");
    }
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

}  // namespace nrbf
