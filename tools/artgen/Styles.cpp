/*
 * Paints a shape in layers whose order matters: shadow first, then the widened outline, the shaded
 * body that covers all but its rim, and the shine. The functions keep no state and work in the
 * canvas's design units.
 */
#include "Styles.h"

namespace style {

Color OutlineOf(Color base) {
    // Dark colours outline in near-black, light ones in a deep shade of themselves.
    return base.Luma() < 0.25f ? colors::Ink : Mix(base.Darker(0.55f), colors::Ink, 0.25f);
}

void DropShadow(Canvas& canvas, const Shape& shape, float offset, float blur, float alpha) {
    canvas.Soft(shape, blur, colors::Black.WithAlpha(alpha), {0.f, offset});
}

void Shaded(Canvas& canvas, const Shape& shape, Color base) {
    canvas.Fill(shape, Paint::Vertical(shape.Bounds(), base.Lighter(0.18f), base.Darker(0.12f)));
}

void Highlight(Canvas& canvas, const Shape& shape, float alpha) {
    const Box& b = shape.Bounds();
    float inset = std::max(1.f, std::min(b.Width(), b.Height()) * 0.06f);
    // The ellipse is centred above the shape and reaches down 44% of its height (0.62 - 0.18).
    Shape cap = shapes::Ellipse({b.Center().x, b.min.y - b.Height() * 0.18f}, {b.Width() * 0.8f, b.Height() * 0.62f});
    canvas.Fill(shape.Grown(-inset) & cap, colors::White.WithAlpha(alpha));
}

void Glossy(Canvas& canvas, const Shape& shape, Color base, float outline) {
    if (outline > 0.f) canvas.Fill(shape.Grown(outline), OutlineOf(base));
    Shaded(canvas, shape, base);
    Highlight(canvas, shape);
}

void Piece(Canvas& canvas, const Shape& shape, Color base, float outline) {
    // The shadow is cast from the outlined size, otherwise the outline would cover part of it.
    DropShadow(canvas, shape.Grown(outline));
    Glossy(canvas, shape, base, outline);
}

}  // namespace style
