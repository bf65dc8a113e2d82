// Draws shapes into an image. A design point p lands on pixel
// origin + p * scale, so each piece of art is drawn in its own units (an
// icon in 0..100) whatever size it is rendered at. Everything is clipped to
// the canvas rectangle, which keeps atlas sprites from touching each other.
#pragma once
#include "Image.h"
#include "Paint.h"
#include "Shape.h"

class Canvas {
public:
    // The whole image, one design unit per pixel.
    explicit Canvas(Image& image);
    // A rectangle of the image (pixels), `units` design units wide.
    Canvas(Image& image, int x, int y, int width, int height, float units);

    float Scale() const { return scale_; }

    void Fill(const Shape& shape, const Paint& paint);
    // A line of `width` along the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    // A soft blurred copy of the shape (shadows, glows); `blur` is the width
    // of the fade in design units.
    void Soft(const Shape& shape, float blur, Color color, Vec2 offset = {0.f, 0.f});
    // Removes what is under the shape (cuts holes into what was drawn).
    void Erase(const Shape& shape);

private:
    template <typename Cover>
    void ForEachPixel(const Box& bounds, float margin, Cover cover);

    Image& image_;
    int clipX0_, clipY0_, clipX1_, clipY1_;
    Vec2 origin_;
    float scale_;
};
