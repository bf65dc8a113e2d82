// Icon building blocks in the 0..100 icon space, shared by the sprite groups.
#pragma once
#include "Shapes.h"

namespace icon {

constexpr Vec2 kCenter{50.f, 50.f};

// A bold arrow pointing along `angle` through the icon centre.
Shape ChunkyArrow(float angle, float length = 70.f);
// A ring arc with an arrow head at its end (a0 to a1 clockwise; a1 < a0 turns it back).
Shape CurvedArrow(Vec2 center, float radius, float width, float a0, float a1);
Shape Gear(Vec2 center, float radius, int teeth);
Shape CameraBody(Vec2 center, float width);
Shape Speaker(Vec2 center, float size);
Shape House(Vec2 center, float size);
Shape Forks(Vec2 base, float size);
// A crossing line to mark something switched off.
Shape Slash(float width = 9.f);
Shape Eye(Vec2 center, float width);
Shape Note(Vec2 head, float size);
Shape Person(Vec2 center, float size);
Shape Padlock();
Shape Snowflake(Vec2 center, float radius);

}  // namespace icon
