/*
 * Builds icon parts by joining, cutting and intersecting simple shapes; nothing is painted here,
 * the caller gets a Shape to fill or combine further. Several parts are laid out on a 100-unit
 * grid around an anchor point and scaled by size / 100, while the padlock, slash and straight
 * arrow use fixed icon-space coordinates. Joined pieces overlap slightly so that no seam shows
 * between them.
 */
#include "IconShapes.h"

#include "Pictograms.h"

using namespace shapes;

namespace icon {

// Drawn pointing right, then turned about the icon centre. The head is always 34 deep, so only the
// shaft follows `length`, which must exceed 30 for the shaft to have any extent. At 70 the tip is
// at x = 85, the head starts at 51 and the shaft runs from 15 to 55, 4 units into the head.
Shape ChunkyArrow(float angle, float length) {
    float half = length * 0.5f;
    Shape right = RoundPolygon({{50 + half, 50}, {50 + half - 34, 50 - 31}, {50 + half - 34, 50 + 31}}, 4.f) |
                  RoundRect(50 - half, 50 - 11, 50 + half - 30, 50 + 11, 6);
    return right.Rotated(angle, kCenter);
}

Shape CurvedArrow(Vec2 center, float radius, float width, float a0, float a1) {
    bool backwards = a1 < a0;
    // The head is as long as the stroke is wide, whatever the radius.
    float headSpan = width * 1.3f / radius * 180.f / std::numbers::pi_v<float>;
    // The arc stops short so its blunt end stays under the head. Width 10 at radius 30 gives a
    // span of 13 / 30 radians, about 24.8 degrees, so a sweep from 0 to 270 ends its arc near
    // 245.2.
    float headAngle = backwards ? a1 + headSpan : a1 - headSpan;
    // Arc receives the smaller angle first in both directions.
    Shape arc = backwards ? Arc(center, radius, width, headAngle, a0) : Arc(center, radius, width, a0, headAngle);
    Vec2 tip = center + Direction(a1) * radius;
    Vec2 back = center + Direction(headAngle) * radius;
    Vec2 radial = Direction(headAngle);
    float headWidth = width * 1.25f;
    Vec2 along = Normalized(tip - back);
    Shape head = RoundPolygon({tip + along * (width * 0.5f), back + radial * headWidth, back - radial * headWidth}, 2.f);
    return arc | head;
}

Shape Gear(Vec2 center, float radius, int teeth) {
    Shape gear = Circle(center, radius * 0.78f);
    for (int i = 0; i < teeth; ++i) {
        // Each tooth reaches in to the centre, so it joins the hub whatever the radius. The hole
        // is cut after the loop because it must also remove these inner ends.
        Shape tooth = RoundRect(center.x - radius * 0.16f, center.y - radius, center.x + radius * 0.16f, center.y,
                                radius * 0.06f);
        gear = gear | tooth.Rotated(360.f * i / teeth, center);
    }
    return gear - Circle(center, radius * 0.34f);
}

Shape CameraBody(Vec2 center, float width) {
    float w = width * 0.5f, h = width * 0.34f;
    Shape body = RoundRect(center.x - w, center.y - h, center.x + w, center.y + h, width * 0.12f) |
                 RoundRect(center.x - w * 0.4f, center.y - h - width * 0.12f, center.x + w * 0.2f, center.y - h + 2,
                           width * 0.05f);
    // Cutting a ring rather than a disc leaves a solid lens in the middle.
    return body - Ring(center + Vec2{0, width * 0.02f}, width * 0.2f, width * 0.07f);
}

Shape Speaker(Vec2 center, float size) {
    float s = size / 100.f;
    auto at = [&](float x, float y) { return center + Vec2{x, y} * s; };
    return RoundRect(at(-40, -14).x, at(-40, -14).y, at(-18, 14).x, at(-18, 14).y, 4 * s) |
           RoundPolygon({at(-22, -14), at(4, -38), at(4, 38), at(-22, 14)}, 4 * s);
}

Shape House(Vec2 center, float size) {
    float s = size / 100.f;
    auto at = [&](float x, float y) { return center + Vec2{x, y} * s; };
    Shape roof = Polyline({at(-44, 2), at(0, -38), at(44, 2)}, 8 * s);
    Shape walls = RoundPolygon({at(-30, -8), at(0, -34), at(30, -8), at(30, 40), at(-30, 40)}, 4 * s);
    // The door ends at 41, one unit below the walls, so the cut opens cleanly at the floor without
    // leaving a sliver.
    Shape door = RoundRect(at(-9, 14).x, at(-9, 14).y, at(9, 41).x, at(9, 41).y, 4 * s);
    return roof | (walls - door);
}

Shape Forks(Vec2 base, float size) {
    float s = size / 100.f;
    auto at = [&](float x, float y) { return base + Vec2{x, y} * s; };
    Shape mast = RoundRect(at(0, -80).x, at(0, -80).y, at(10, 0).x, at(10, 0).y, 3 * s);
    Shape carriage = RoundRect(at(8, -44).x, at(8, -44).y, at(20, -2).x, at(20, -2).y, 3 * s);
    Shape tine = RoundRect(at(8, -12).x, at(8, -12).y, at(66, 0).x, at(66, 0).y, 5 * s);
    return mast | carriage | tine;
}

Shape Slash(float width) { return Capsule({18, 18}, {82, 82}, width * 0.5f); }

Shape Eye(Vec2 center, float width) {
    float w = width * 0.5f;
    // Two large circles overlap in an almond with half-height 1.35 - 0.9 = 0.45 w and half-width
    // of about 1.006 w. The iris cut of 0.44 w therefore just fits between the lids.
    Shape outer = Circle(center + Vec2{0, w * 0.9f}, w * 1.35f) & Circle(center - Vec2{0, w * 0.9f}, w * 1.35f);
    return (outer - Circle(center, w * 0.44f)) | Circle(center, w * 0.24f);
}

Shape Note(Vec2 head, float size) {
    float s = size / 100.f;
    Shape blob = Ellipse(head, Vec2{16, 12} * s).Rotated(-20, head);
    Shape stem = RoundRect(head.x + 9 * s, head.y - 62 * s, head.x + 17 * s, head.y - 2 * s, 3 * s);
    return blob | stem;
}

Shape Person(Vec2 center, float size) {
    return pictogram::Person(center + Vec2{0, size * 0.08f}, size, pictogram::Standing()).body;
}

Shape Padlock() {
    // With y pointing down, 180 to 360 degrees is the upper half. The capsules continue its ends
    // at x = 50 - 20 and 50 + 20, with half the arc's width as radius, down into the body.
    Shape shackle = Arc({50, 40}, 20, 11, 180, 360) | Capsule({30, 40}, {30, 50}, 5.5f) | Capsule({70, 40}, {70, 50}, 5.5f);
    Shape body = RoundRect(18, 44, 82, 92, 12);
    Shape keyhole = Circle({50, 62}, 7) | RoundPolygon({{46, 64}, {54, 64}, {57, 80}, {43, 80}}, 2.f);
    return shackle | (body - keyhole);
}

Shape Snowflake(Vec2 center, float radius) {
    std::vector<Shape> arms;
    // Sizes are designed for radius 42, where s is 1. The round arm ends add 4 * s, so the flake
    // reaches 46 there, a little past `radius`.
    float s = radius / 42.f;
    for (int i = 0; i < 6; ++i) {
        float a = -90.f + 60.f * i;
        Vec2 mid = center + Direction(a) * 26 * s;
        Vec2 outer = center + Direction(a) * 36 * s;
        arms.push_back(Capsule(center, center + Direction(a) * radius, 4 * s));
        arms.push_back(Capsule(mid, mid + Direction(a - 45) * 13 * s, 3.2f * s));
        arms.push_back(Capsule(mid, mid + Direction(a + 45) * 13 * s, 3.2f * s));
        arms.push_back(Capsule(outer, outer + Direction(a - 45) * 7 * s, 2.8f * s));
        arms.push_back(Capsule(outer, outer + Direction(a + 45) * 7 * s, 2.8f * s));
    }
    return UnionOf(arms) | RegularPolygon(center, 6, 10 * s, -90.f);
}

}  // namespace icon
