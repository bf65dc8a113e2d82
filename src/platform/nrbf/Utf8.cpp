#include "platform/nrbf/Utf8.h"

#include <cstdint>
#include <string>

namespace nrbf {
namespace {

// Length of the sequence led by `lead` and the allowed range of its second
// byte, which is where overlong forms, surrogates and too-large code points
// show; 0 when the byte cannot lead a sequence.
struct Lead {
    size_t length;
    uint8_t secondMin;
    uint8_t secondMax;
};

Lead Classify(uint8_t lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t FindInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const Lead lead = Classify(static_cast<uint8_t>(text[i]));
        if (lead.length == 0 || text.size() - i < lead.length) {
            return i;
        }
        if (lead.length > 1) {
            const auto second = static_cast<uint8_t>(text[i + 1]);
            if (second < lead.secondMin || second > lead.secondMax) {
                return i;
            }
        }
        for (size_t k = 2; k < lead.length; ++k) {
            if (!IsContinuation(static_cast<uint8_t>(text[i + k]))) {
                return i;
            }
        }
        i += lead.length;
    }
    return std::string_view::npos;
}

}  // namespace nrbf
