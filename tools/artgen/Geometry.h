// Small 2D maths for the art generator: points, boxes and angles in design
// units. Design space has y pointing down, like the images themselves, so a
// positive angle turns clockwise on screen.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 Normalized(Vec2 a) {
    float len = Length(a);
    return len > 0.f ? a / len : Vec2{0.f, 0.f};
}

inline float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// Unit vector at an angle in degrees (0 = +x, 90 = down the image).
inline Vec2 Direction(float degrees) {
    float a = Radians(degrees);
    return {std::cos(a), std::sin(a)};
}

inline Vec2 Rotate(Vec2 p, float degrees) {
    float a = Radians(degrees);
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

inline float SmoothStep(float edge0, float edge1, float v) {
    float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// Axis-aligned box; an empty box has min above max.
struct Box {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};

    static Box FromCorners(Vec2 a, Vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    bool Empty() const { return min.x > max.x || min.y > max.y; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    Box Expanded(float r) const { return {{min.x - r, min.y - r}, {max.x + r, max.y + r}}; }
    Box Include(Vec2 p) const {
        return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
    }
    Box Union(const Box& o) const { return Include(o.min).Include(o.max); }
    Box Intersect(const Box& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
};
