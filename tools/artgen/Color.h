// Straight-alpha colours with components in 0..1, in the images' own sRGB
// space (mixing there keeps the tints looking as picked).
#pragma once
#include <cstdint>
#include <string_view>

#include "Geometry.h"

struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    // "#RRGGBB" or "#RRGGBBAA"; a malformed literal is a programming error.
    static Color Hex(std::string_view hex);
    static Color Rgb8(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
    // Hue in degrees, saturation and value in 0..1.
    static Color Hsv(float hueDegrees, float saturation, float value);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount 0..1).
    Color Lighter(float amount) const;
    // Towards black (amount 0..1).
    Color Darker(float amount) const;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace colors {
inline constexpr Color White{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Clear{0.f, 0.f, 0.f, 0.f};
// The ink of outlines and pictograms: a warm near-black reads friendlier.
inline constexpr Color Ink{0.13f, 0.13f, 0.16f, 1.f};
}  // namespace colors
