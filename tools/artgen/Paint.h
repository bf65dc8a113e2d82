// What a filled region is coloured with: one colour or a gradient, sampled
// per pixel at the design-space point.
#pragma once
#include <functional>
#include <vector>

#include "Color.h"

class Paint {
public:
    Paint(Color solid);  // NOLINT: a colour is the most common paint
    static Paint Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor);
    // Colour stops at increasing positions 0..1 along from-to.
    static Paint LinearStops(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops);
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer);
    // Top-to-bottom gradient over a box, the usual light-from-above shading.
    static Paint Vertical(const Box& box, Color top, Color bottom);

    Color At(Vec2 p) const { return function_ ? function_(p) : solid_; }

private:
    explicit Paint(std::function<Color(Vec2)> function);
    Color solid_;
    std::function<Color(Vec2)> function_;
};
