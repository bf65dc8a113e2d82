// The house look shared by all full-colour art: a soft shadow under every
// piece, a dark outline in the piece's own hue, light-from-above shading and
// a glossy highlight on the upper part.
#pragma once
#include "Canvas.h"
#include "Shapes.h"

namespace style {

// Soft shadow below the shape.
void DropShadow(Canvas& canvas, const Shape& shape, float offset = 3.f, float blur = 5.f, float alpha = 0.3f);
// Outline, shaded fill and highlight; no shadow.
void Glossy(Canvas& canvas, const Shape& shape, Color base, float outline = 3.f);
// Glossy with its drop shadow.
void Piece(Canvas& canvas, const Shape& shape, Color base, float outline = 3.f);
// Shaded fill only (for parts drawn on top of a piece).
void Shaded(Canvas& canvas, const Shape& shape, Color base);
// The white shine on the upper part of a shape.
void Highlight(Canvas& canvas, const Shape& shape, float alpha = 0.35f);
// The darker colour outlines take for a base colour.
Color OutlineOf(Color base);

}  // namespace style
