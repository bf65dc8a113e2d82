/*
 * Turns geometric parameters into shapes, pairing a signed distance function with a box that
 * encloses the region. Basic forms such as circles, boxes and segments have their own formulas;
 * stars, hearts and tapered strokes are reduced to point lists for the polygon test, and curves to
 * chains of segments. The functions capture their parameters by value, so a returned shape does
 * not depend on the caller's variables. Stripes and checks are endless patterns cut to a given
 * region.
 */
#include "Shapes.h"

#include <cassert>
#include <cmath>

namespace shapes {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // h is how far along the segment the nearest point lies, held to 0..1 so points past an end
    // measure to that end. A segment of zero length measures to a, so a capsule with equal ends is
    // a circle.
    float h = len2 > 0.f ? Clamp01(Dot(pa, ba) / len2) : 0.f;
    return Length(pa - ba * h);
}

Box PointsBounds(const std::vector<Vec2>& points) {
    Box box;
    for (Vec2 p : points) box = box.Include(p);
    return box;
}

// Exact distance to a closed polygon with the even-odd inside rule.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        // The division by the squared edge length means neighbouring points must differ.
        Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
        // An edge flips the sign when it crosses p's height on one particular side of p, so an odd
        // number of crossings ends negative, meaning inside. Pairing >= with < gives a vertex at
        // exactly p's height to one edge only, and a horizontal edge never flips.
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Angle of p around the centre in 0..360, clockwise on screen.
float AngleOf(Vec2 p) {
    float a = std::atan2(p.y, p.x) * 180.f / std::numbers::pi_v<float>;
    // atan2 gives -180..180, so a point straight above the centre comes out as -90 and becomes
    // 270.
    return a < 0.f ? a + 360.f : a;
}

bool AngleInside(float angle, float a0, float a1) {
    // The double fmod brings negative differences into 0..360, so arcs may pass through zero: from
    // 350 to 20 the span is 30, and an angle of 10 lies 20 into it.
    float span = std::fmod(std::fmod(a1 - a0, 360.f) + 360.f, 360.f);
    // A full turn such as 0 to 360 also reduces to zero; differing ends tell it apart from an
    // empty arc.
    if (span == 0.f && a1 != a0) span = 360.f;
    float rel = std::fmod(std::fmod(angle - a0, 360.f) + 360.f, 360.f);
    return rel <= span;
}

}  // namespace

Shape Circle(Vec2 center, float radius) {
    return Shape([center, radius](Vec2 p) { return Length(p - center) - radius; },
                 Box{center, center}.Expanded(radius));
}

Shape Ellipse(Vec2 center, Vec2 radii) {
    // Distance estimate that stays exact on the edge, which is all the
    // coverage and outlines need.
    return Shape(
        [center, radii](Vec2 p) {
            Vec2 q = p - center;
            Vec2 n{q.x / radii.x, q.y / radii.y};
            float k0 = Length(n);
            float k1 = Length(Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            // At the exact centre the gradient length k1 is zero, so the distance to the nearest
            // edge is returned instead of dividing.
            if (k1 <= 0.f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.f) / k1;
        },
        Box{center - radii, center + radii});
}

Shape Rect(float x0, float y0, float x1, float y1) { return RoundRect(x0, y0, x1, y1, 0.f); }

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    Box box = Box::FromCorners({x0, y0}, {x1, y1});
    Vec2 c = box.Center();
    Vec2 half{box.Width() * 0.5f, box.Height() * 0.5f};
    // Holding the radius to the half sizes keeps the inner box from turning negative: a 10 by 4
    // box asked for radius 5 gets 2.
    float r = std::min({radius, half.x, half.y});
    return Shape(
        [c, half, r](Vec2 p) {
            // Symmetry folds the four corners into one; q is then measured from the centre of that
            // corner's rounding circle.
            Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
            Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
            // The first term measures outside the inner box and the second inside it. At the
            // centre of that 10 by 4 box, q is (-3, 0) and the result is -2, the distance to the
            // nearest side.
            return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - r;
        },
        box);
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape([a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Box::FromCorners(a, b).Expanded(radius));
}

Shape Polygon(std::vector<Vec2> points) {
    assert(points.size() >= 3);
    // The box must be taken before the points are moved into the lambda.
    Box box = PointsBounds(points);
    return Shape([v = std::move(points)](Vec2 p) { return PolygonDistance(v, p); }, box);
}

Shape RoundPolygon(const std::vector<Vec2>& points, float radius) {
    // Shrink the outline by pulling each point towards the centroid, then grow
    // it back with round corners: close to the unrounded size for convex art.
    Vec2 c{};
    for (Vec2 p : points) c = c + p;
    c = c / static_cast<float>(points.size());
    std::vector<Vec2> inner;
    for (Vec2 p : points) {
        Vec2 towards = c - p;
        float len = Length(towards);
        // On a square, a pull of 1.5 radii along the diagonal moves the sides in by about 1.06
        // radii, nearly what Grown adds back. Points closer to the centroid than that stay put,
        // since pulling them would carry them past it.
        inner.push_back(len > radius * 1.5f ? p + towards / len * radius * 1.5f : p);
    }
    return Polygon(std::move(inner)).Grown(radius);
}

Shape Polyline(std::vector<Vec2> points, float radius) {
    assert(points.size() >= 2);
    Box box = PointsBounds(points).Expanded(radius);
    return Shape(
        [v = std::move(points), radius](Vec2 p) {
            float d = 1e30f;
            for (size_t i = 1; i < v.size(); ++i) d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
            return d - radius;
        },
        box);
}

Shape UnionOf(const std::vector<Shape>& parts) {
    assert(!parts.empty());
    // The union starts from the first part, so the list must not be empty; a single part comes
    // back unchanged.
    Shape all = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) all = all | parts[i];
    return all;
}

std::vector<Vec2> CurvePoints(Vec2 from, Vec2 control, Vec2 to, int segments) {
    std::vector<Vec2> points;
    // The loop includes both ends, giving segments + 1 points, and segments must be at least 1
    // because t divides by it.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        points.push_back(Lerp(Lerp(from, control, t), Lerp(control, to, t), t));
    }
    return points;
}

Shape Curve(Vec2 from, Vec2 control, Vec2 to, float radius, int segments) {
    return Polyline(CurvePoints(from, control, to, segments), radius);
}

Shape Ring(Vec2 center, float radius, float width) { return Circle(center, radius).Outline(width); }

Shape Arc(Vec2 center, float radius, float width, float a0, float a1) {
    Vec2 e0 = center + Direction(a0) * radius;
    Vec2 e1 = center + Direction(a1) * radius;
    float half = width * 0.5f;
    return Shape(
        [=](Vec2 p) {
            Vec2 q = p - center;
            if (AngleInside(AngleOf(q), a0, a1)) return std::fabs(Length(q) - radius) - half;
            // Outside the swept angle the nearest part is one of the two end points, which gives
            // the round caps.
            return std::min(Length(p - e0), Length(p - e1)) - half;
        },
        Box{center, center}.Expanded(radius + half));
}

Shape Pie(Vec2 center, float radius, float a0, float a1) {
    Shape disc = Circle(center, radius);
    Vec2 e0 = Direction(a0), e1 = Direction(a1);
    return Shape(
        [=](Vec2 p) {
            Vec2 q = p - center;
            float dc = Length(q) - radius;
            if (AngleInside(AngleOf(q), a0, a1)) {
                // Inside the wedge: distance to the nearer straight side bounds it too.
                float side = std::min(SegmentDistance(q, {}, e0 * radius), SegmentDistance(q, {}, e1 * radius));
                // The larger value is the nearer boundary, either the rim or a straight side.
                return std::max(dc, -side);
            }
            return std::min(SegmentDistance(q, {}, e0 * radius), SegmentDistance(q, {}, e1 * radius));
        },
        disc.Bounds());
}

Shape Star(Vec2 center, int points, float outerRadius, float innerRadius, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // Outer and inner points alternate at half the tip spacing: five tips make ten vertices 36
        // degrees apart.
        v.push_back(center + Direction(rotation + 180.f * i / points) * r);
    }
    return Polygon(std::move(v));
}

Shape RegularPolygon(Vec2 center, int sides, float radius, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) v.push_back(center + Direction(rotation + 360.f * i / sides) * radius);
    return Polygon(std::move(v));
}

Shape Triangle(Vec2 a, Vec2 b, Vec2 c) { return Polygon({a, b, c}); }

Shape Heart(Vec2 center, float size) {
    // The classic heart curve, scaled so the shape is `size` wide.
    std::vector<Vec2> v;
    const int steps = 72;
    // Stopping before steps avoids repeating the first point, because Polygon closes the outline
    // itself.
    for (int i = 0; i < steps; ++i) {
        float t = 2.f * std::numbers::pi_v<float> * i / steps;
        float s = std::sin(t);
        float x = 16.f * s * s * s;
        float y = -(13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t));
        v.push_back(center + Vec2{x, y + 2.f} * (size / 34.f));
    }
    return Polygon(std::move(v));
}

Shape HalfPlane(Vec2 point, Vec2 normal, Box bounds) {
    // With a unit normal the dot product is a true distance. The region has no end of its own, so
    // the caller supplies the box.
    Vec2 n = Normalized(normal);
    return Shape([point, n](Vec2 p) { return Dot(p - point, n); }, bounds);
}

Shape Stripes(const Shape& region, float angle, float period, float width, float offset) {
    Vec2 n = Direction(angle + 90.f);
    Shape bands(
        [n, period, width, offset](Vec2 p) {
            float t = Dot(p, n) - offset;
            // floor keeps m within one period even for negative t. With period 20 and width 6 a
            // band covers m from 7 to 13, so t = -5 gives m = 15, which is 2 outside.
            float m = t - period * std::floor(t / period);
            return std::fabs(m - period * 0.5f) - width * 0.5f;
        },
        region.Bounds());
    return region & bands;
}

Shape Checker(const Shape& region, float cell, Vec2 origin) {
    Shape squares(
        [cell, origin](Vec2 p) {
            Vec2 q = (p - origin) / cell;
            float fx = q.x - std::floor(q.x), fy = q.y - std::floor(q.y);
            // An odd negative sum leaves a remainder of -1, so comparing with zero keeps the
            // pattern regular on both sides of the origin.
            bool dark = (static_cast<long>(std::floor(q.x)) + static_cast<long>(std::floor(q.y))) % 2 == 0;
            // Distance to the nearest cell edge, signed by the square's colour.
            float edge = std::min({fx, 1.f - fx, fy, 1.f - fy}) * cell;
            return dark ? -edge : edge;
        },
        region.Bounds());
    return region & squares;
}

Shape Wave(float x0, float x1, float y, float amplitude, float wavelength, float radius, float phase) {
    float k = 2.f * std::numbers::pi_v<float> / wavelength;
    return Shape(
        [=](Vec2 p) {
            float cx = std::clamp(p.x, x0, x1);
            float f = y + amplitude * std::sin(k * cx + phase);
            float slope = amplitude * k * std::cos(k * cx + phase);
            // Dividing the vertical gap by the slope's length estimates the perpendicular
            // distance: a gap of 5 at slope 0.75 becomes 4. This keeps steep parts of the line
            // from looking thinner.
            float vertical = (p.y - f) / std::sqrt(1.f + slope * slope);
            float beyond = p.x - cx;
            return std::sqrt(vertical * vertical + beyond * beyond) - radius;
        },
        Box{{x0, y - amplitude}, {x1, y + amplitude}}.Expanded(radius));
}

Shape Arrow(Vec2 from, Vec2 to, float shaftRadius, float headLength, float headHalfWidth) {
    Vec2 dir = Normalized(to - from);
    Vec2 side{-dir.y, dir.x};
    Vec2 base = to - dir * headLength;
    Shape head = Polygon({to, base + side * headHalfWidth, base - side * headHalfWidth});
    // The shaft runs a fifth of the head's length past its base, so its end overlaps the head and
    // leaves no seam.
    return Capsule(from, base + dir * (headLength * 0.2f), shaftRadius) | head;
}

Shape TaperedCurve(Vec2 from, Vec2 control, Vec2 to, float radius, int segments) {
    std::vector<Vec2> spine = CurvePoints(from, control, to, segments);
    std::vector<Vec2> left, right;
    for (int i = 0; i <= segments; ++i) {
        // The direction comes from the neighbouring points, with the indices held in range so the
        // ends use a one-sided difference.
        Vec2 before = spine[std::max(i - 1, 0)], after = spine[std::min(i + 1, segments)];
        Vec2 along = Normalized(after - before);
        Vec2 side{-along.y, along.x};
        float half = radius * (1.f - static_cast<float>(i) / segments);
        left.push_back(spine[i] + side * half);
        right.push_back(spine[i] - side * half);
    }
    std::vector<Vec2> outline = left;
    // The right side is added backwards to close the loop. Its last point is skipped because the
    // width there is zero and it equals the left side's tip, which would make an edge of zero
    // length.
    outline.insert(outline.end(), right.rbegin() + 1, right.rend());
    return Polygon(std::move(outline)) | Circle(from, radius);
}

Shape Drop(Vec2 center, float radius, Vec2 tip) {
    Vec2 axis = tip - center;
    float len = Length(axis);
    Vec2 dir = axis / len;
    Vec2 side{-dir.y, dir.x};
    // The straight sides touch the circle where they are tangent to it.
    float s = radius / len;
    // For radius 6 and a tip 10 away, s is 0.6 and c is 0.8, so the tangent points lie 3.6 along
    // the axis and 4.8 to either side. The max covers a tip inside the circle; a tip at the centre
    // itself would divide by zero.
    float c = std::sqrt(std::max(0.f, 1.f - s * s));
    Vec2 t1 = center + (dir * s + side * c) * radius;
    Vec2 t2 = center + (dir * s - side * c) * radius;
    return Circle(center, radius) | Polygon({t1, tip, t2, center});
}

}  // namespace shapes
