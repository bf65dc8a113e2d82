// A filled region described by its signed distance: negative inside, zero on
// the edge, positive outside, in design units. Anti-aliasing, outlines, glows
// and soft shadows all read the same distance, which keeps every edge of the
// art equally crisp at any output size.
#pragma once
#include <functional>
#include <memory>

#include "Geometry.h"

class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    // `bounds` must contain every point where the distance is negative.
    Shape(Distance distance, Box bounds);

    float DistanceAt(Vec2 p) const { return (*distance_)(p); }
    const Box& Bounds() const { return bounds_; }

    // Grows (positive) or shrinks (negative) the region by r, rounding corners.
    Shape Grown(float r) const;
    // The band of the given width centred on the edge.
    Shape Outline(float width) const;
    Shape Translated(Vec2 by) const;
    // Turns about a pivot, in degrees (clockwise on screen).
    Shape Rotated(float degrees, Vec2 pivot) const;
    // Uniform scale about a pivot.
    Shape Scaled(float factor, Vec2 pivot) const;
    // Mirror image across the vertical line x = axisX.
    Shape MirroredX(float axisX) const;

    friend Shape operator|(const Shape& a, const Shape& b);  // union
    friend Shape operator&(const Shape& a, const Shape& b);  // intersection
    friend Shape operator-(const Shape& a, const Shape& b);  // a without b

private:
    std::shared_ptr<const Distance> distance_;
    Box bounds_;
};
