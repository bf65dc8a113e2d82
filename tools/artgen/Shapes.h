// The primitive regions the art is built from. Angles are in degrees,
// clockwise on screen from +x.
#pragma once
#include <vector>

#include "Shape.h"

namespace shapes {

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, Vec2 radii);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
// A thick line with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec2> points);
// A polygon whose corners are rounded by `radius`; the points are the outline
// before rounding (the shape keeps its size).
Shape RoundPolygon(const std::vector<Vec2>& points, float radius);
// Connected thick segments with round joins and ends.
Shape Polyline(std::vector<Vec2> points, float radius);
// Quadratic curve drawn as a thick line.
Shape Curve(Vec2 from, Vec2 control, Vec2 to, float radius, int segments = 24);
Shape Ring(Vec2 center, float radius, float width);
// Arc of a ring from angle a0 to a1 (clockwise), round ends.
Shape Arc(Vec2 center, float radius, float width, float a0, float a1);
// Slice of a disc from angle a0 to a1 (clockwise).
Shape Pie(Vec2 center, float radius, float a0, float a1);
Shape Star(Vec2 center, int points, float outerRadius, float innerRadius, float rotation = -90.f);
Shape RegularPolygon(Vec2 center, int sides, float radius, float rotation = -90.f);
Shape Triangle(Vec2 a, Vec2 b, Vec2 c);
Shape Heart(Vec2 center, float size);
// Everything on the side of the line that `normal` points away from.
Shape HalfPlane(Vec2 point, Vec2 normal, Box bounds);
// Parallel bands across `region`: `period` apart, `width` wide, at an angle.
Shape Stripes(const Shape& region, float angle, float period, float width, float offset = 0.f);
// The dark squares of a checkerboard of `cell`-sized squares over `region`.
Shape Checker(const Shape& region, float cell, Vec2 origin = {0.f, 0.f});
// A sine wave line across x0..x1 around height y.
Shape Wave(float x0, float x1, float y, float amplitude, float wavelength, float radius, float phase = 0.f);
// An arrow from `from` to `to` with a triangular head.
Shape Arrow(Vec2 from, Vec2 to, float shaftRadius, float headLength, float headHalfWidth);
// A curved stroke that starts round with `radius` and thins to a point at `to`.
Shape TaperedCurve(Vec2 from, Vec2 control, Vec2 to, float radius, int segments = 24);
// A teardrop whose round end sits at `center` and whose point reaches `tip`.
Shape Drop(Vec2 center, float radius, Vec2 tip);

// All the shapes as one region (at least one shape).
Shape UnionOf(const std::vector<Shape>& parts);

// Points of a quadratic curve (both ends included).
std::vector<Vec2> CurvePoints(Vec2 from, Vec2 control, Vec2 to, int segments);

}  // namespace shapes
