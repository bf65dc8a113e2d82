/*
 * Builds a paint as either a fixed colour or a function of a point. The gradient makers capture
 * their settings by value in that function, and Linear and Vertical both end up in LinearStops.
 */
#include "Paint.h"

#include <cassert>

Paint::Paint(Color solid) : solid_(solid) {}

Paint::Paint(std::function<Color(Vec2)> function) : function_(std::move(function)) {}

Paint Paint::Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
    return LinearStops(from, to, {{0.f, fromColor}, {1.f, toColor}});
}

// Projects the point onto the axis and mixes the two stops around it, so positions must not
// decrease. With stops at 0.2 and 0.6, t = 0.3 mixes in a quarter of the second.
Paint Paint::LinearStops(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops) {
    assert(!stops.empty());
    Vec2 axis = to - from;
    float len2 = Dot(axis, axis);
    return Paint([from, axis, len2, stops = std::move(stops)](Vec2 p) {
        float t = len2 > 0.f ? Clamp01(Dot(p - from, axis) / len2) : 0.f;
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = stops[i].first - stops[i - 1].first;
                float local = span > 0.f ? (t - stops[i - 1].first) / span : 1.f;
                return Mix(stops[i - 1].second, stops[i].second, local);
            }
        }
        return stops.back().second;
    });
}

Paint Paint::Radial(Vec2 center, float radius, Color inner, Color outer) {
    return Paint([=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - center) / radius)); });
}

Paint Paint::Vertical(const Box& box, Color top, Color bottom) {
    return Linear({box.min.x, box.min.y}, top, {box.min.x, box.max.y}, bottom);
}
