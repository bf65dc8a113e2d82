/*
 * Turns shapes into pixels. ForEachPixel visits the pixels a shape can touch and maps each centre
 * back to design units; the drawing methods turn the shape's distance there into a coverage. Fill
 * and Soft blend colour in by that share, Stroke fills an outline, and Erase fades what is already
 * drawn. The canvas holds a reference, so the image must outlive it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

Canvas::Canvas(Image& image)
    : image_(image), clipX0_(0), clipY0_(0), clipX1_(image.Width()), clipY1_(image.Height()), scale_(1.f) {}

// The clip is cut to the image but origin_ keeps the raw x and y, so a rectangle hanging over an
// edge still draws in place. Only the width sets the scale: 160 pixels for 100 units gives 1.6 on
// both axes.
Canvas::Canvas(Image& image, int x, int y, int width, int height, float units)
    : image_(image),
      clipX0_(std::max(x, 0)),
      clipY0_(std::max(y, 0)),
      clipX1_(std::min(x + width, image.Width())),
      clipY1_(std::min(y + height, image.Height())),
      origin_{static_cast<float>(x), static_cast<float>(y)},
      scale_(width / units) {}

template <typename Cover>
void Canvas::ForEachPixel(const Box& bounds, float margin, Cover cover) {
    if (bounds.Empty()) return;
    Box px{origin_ + bounds.min * scale_, origin_ + bounds.max * scale_};
    // The extra pixel leaves room for the soft edge, which reaches half a pixel past the outline.
    px = px.Expanded(margin * scale_ + 1.f);
    int x0 = std::max(clipX0_, static_cast<int>(std::floor(px.min.x)));
    int y0 = std::max(clipY0_, static_cast<int>(std::floor(px.min.y)));
    int x1 = std::min(clipX1_, static_cast<int>(std::ceil(px.max.x)));
    int y1 = std::min(clipY1_, static_cast<int>(std::ceil(px.max.y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p = (Vec2{x + 0.5f, y + 0.5f} - origin_) / scale_;
            cover(x, y, p);
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    ForEachPixel(shape.Bounds(), 0.f, [&](int x, int y, Vec2 p) {
        // Signed distance in pixels gives the pixel's covered share.
        float coverage = Clamp01(0.5f - shape.DistanceAt(p) * scale_);
        if (coverage > 0.f) image_.Blend(x, y, paint.At(p), coverage);
    });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint) { Fill(shape.Outline(width), paint); }

void Canvas::Soft(const Shape& shape, float blur, Color color, Vec2 offset) {
    Shape moved = shape.Translated(offset);
    // The fade stays at least half a pixel wide, so a blur of 0 does not hand SmoothStep an empty
    // range.
    float half = std::max(blur, 0.5f / scale_) * 0.5f;
    ForEachPixel(moved.Bounds(), half, [&](int x, int y, Vec2 p) {
        float coverage = 1.f - SmoothStep(-half, half, moved.DistanceAt(p));
        if (coverage > 0.f) image_.Blend(x, y, color, coverage);
    });
}

void Canvas::Erase(const Shape& shape) {
    ForEachPixel(shape.Bounds(), 0.f, [&](int x, int y, Vec2 p) {
        float keep = 1.f - Clamp01(0.5f - shape.DistanceAt(p) * scale_);
        // Pixels are premultiplied, so colour and alpha must shrink by the same factor.
        PremultipliedPixel& d = image_.At(x, y);
        d.r *= keep; d.g *= keep; d.b *= keep; d.a *= keep;
    });
}
