/*
 * Builds new shapes by wrapping the distance functions of old ones: a result captures shared
 * pointers to its operands' functions, then adjusts the query point or the returned distance.
 * Operands stay unchanged, and their functions live as long as a derived shape needs them. Bounds
 * are worked out once at construction, while the distance runs through the whole chain on each
 * query.
 */
#include "Shape.h"

#include <algorithm>
#include <array>
#include <cmath>

Shape::Shape(Distance distance, Box bounds)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds) {}

Shape Shape::Grown(float r) const {
    auto d = distance_;
    // A shrunk shape keeps the old box, which still holds the smaller region.
    return Shape([d, r](Vec2 p) { return (*d)(p) - r; }, bounds_.Expanded(std::max(r, 0.f)));
}

Shape Shape::Outline(float width) const {
    auto d = distance_;
    float half = width * 0.5f;
    return Shape([d, half](Vec2 p) { return std::fabs((*d)(p)) - half; }, bounds_.Expanded(half));
}

Shape Shape::Translated(Vec2 by) const {
    auto d = distance_;
    return Shape([d, by](Vec2 p) { return (*d)(p - by); }, {bounds_.min + by, bounds_.max + by});
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    auto d = distance_;
    std::array<Vec2, 4> corners{bounds_.min, Vec2{bounds_.max.x, bounds_.min.y}, bounds_.max,
                                Vec2{bounds_.min.x, bounds_.max.y}};
    Box box;
    for (Vec2 c : corners) box = box.Include(pivot + Rotate(c - pivot, degrees));
    // The shape turns one way by turning the query point the other way before asking the original.
    return Shape([d, degrees, pivot](Vec2 p) { return (*d)(pivot + Rotate(p - pivot, -degrees)); }, box);
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    auto d = distance_;
    Box box = Box::FromCorners(pivot + (bounds_.min - pivot) * factor, pivot + (bounds_.max - pivot) * factor);
    // Dividing the offset finds the matching unscaled point, and multiplying the answer keeps it
    // in design units: at factor 2, an unscaled distance of 3 becomes 6. The factor must be
    // positive.
    return Shape([d, factor, pivot](Vec2 p) { return (*d)(pivot + (p - pivot) / factor) * factor; }, box);
}

Shape Shape::MirroredX(float axisX) const {
    auto d = distance_;
    Box box = Box::FromCorners({2 * axisX - bounds_.min.x, bounds_.min.y}, {2 * axisX - bounds_.max.x, bounds_.max.y});
    return Shape([d, axisX](Vec2 p) { return (*d)({2 * axisX - p.x, p.y}); }, box);
}

Shape operator|(const Shape& a, const Shape& b) {
    auto da = a.distance_, db = b.distance_;
    return Shape([da, db](Vec2 p) { return std::min((*da)(p), (*db)(p)); }, a.bounds_.Union(b.bounds_));
}

Shape operator&(const Shape& a, const Shape& b) {
    auto da = a.distance_, db = b.distance_;
    return Shape([da, db](Vec2 p) { return std::max((*da)(p), (*db)(p)); }, a.bounds_.Intersect(b.bounds_));
}

Shape operator-(const Shape& a, const Shape& b) {
    auto da = a.distance_, db = b.distance_;
    // Negating b's distance swaps its inside and outside.
    return Shape([da, db](Vec2 p) { return std::max((*da)(p), -(*db)(p)); }, a.bounds_);
}
