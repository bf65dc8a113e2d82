/*
 * Builds colours from hex text or from hue, saturation and value, and tints them by mixing towards
 * white or black.
 */
#include "Color.h"

#include <cassert>
#include <cmath>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // With asserts compiled out, a bad digit counts as 0.
    assert(false && "not a hex digit");
    return 0;
}

float HexByte(std::string_view s, size_t at) { return (HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.f; }

}  // namespace

Color Color::Hex(std::string_view hex) {
    assert((hex.size() == 7 || hex.size() == 9) && hex[0] == '#');
    Color c{HexByte(hex, 1), HexByte(hex, 3), HexByte(hex, 5), 1.f};
    if (hex.size() == 9) c.a = HexByte(hex, 7);
    return c;
}

Color Color::Hsv(float hueDegrees, float saturation, float value) {
    // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
    float h = std::fmod(std::fmod(hueDegrees, 360.f) + 360.f, 360.f) / 60.f;
    // c is the spread between the strongest and weakest component, x places the middle one, and m
    // lifts all three to the wanted value. Hue 30 at full saturation and value gives c 1, x 0.5
    // and m 0, so (1, 0.5, 0).
    float c = value * saturation;
    float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    float m = value - c;
    float r = 0.f, g = 0.f, b = 0.f;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, 1.f};
}

// The white carries this colour's own alpha, so the mix leaves transparency alone.
Color Color::Lighter(float amount) const { return Mix(*this, {1.f, 1.f, 1.f, a}, amount); }

Color Color::Darker(float amount) const { return Mix(*this, {0.f, 0.f, 0.f, a}, amount); }
