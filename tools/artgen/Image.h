// An RGBA picture kept in premultiplied floats while it is drawn, written out
// as 8-bit straight-alpha PNG.
#pragma once
#include <string>
#include <vector>

#include "Color.h"
#include "platform/core/Result.h"

struct PremultipliedPixel {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

class Image {
public:
    Image(int width, int height, Color fill = colors::Clear);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over of a straight colour scaled by coverage 0..1.
    void Blend(int x, int y, Color c, float coverage);
    PremultipliedPixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const PremultipliedPixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Color StraightAt(int x, int y) const;

    // Copies `source` with its top-left corner at (x, y), replacing pixels.
    void Paste(const Image& source, int x, int y);
    // Repeats the outermost pixels of the rectangle outwards by `pixels`, so
    // filtered sampling at a sprite's edge does not pick up its neighbours.
    void ExtrudeEdges(int x, int y, int w, int h, int pixels);
    // A smaller copy, each output pixel the average of its source area.
    Image Downscaled(int width, int height) const;

    // 8-bit RGBA, top row first. Transparent pixels take the colour of their
    // visible neighbours so that filtering never darkens a soft edge.
    std::vector<unsigned char> ToRgba8() const;

private:
    int width_;
    int height_;
    std::vector<PremultipliedPixel> pixels_;
};

// Writes the image as a PNG file (RGB when `dropAlpha`); the error names the file.
Status WritePng(const Image& image, const std::string& path, bool dropAlpha = false);
