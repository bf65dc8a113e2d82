/*
 * Implements the pixel operations on premultiplied floats and the way out to a PNG file. Drawing,
 * pasting and averaging stay premultiplied; ToRgba8 divides the alpha back out, rounds to bytes
 * and has BleedColours fill in the hidden colours. WritePng takes those bytes, encodes them in
 * memory and only then opens the file. At does no bounds check, so callers of the single-pixel
 * methods must pass coordinates inside the image.
 */
#include "Image.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Clamping first keeps values outside 0..1 from wrapping round in the byte; 0.5 becomes 128.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.f)); }

// Gives every fully transparent pixel the average colour of its visible
// neighbours, spreading a few pixels out; the rest take the overall average.
void BleedColours(std::vector<unsigned char>& rgba, int w, int h) {
    // Marks the pixels whose colour may be read by neighbours. Alpha itself is never changed here,
    // so the picture looks the same unfiltered.
    std::vector<unsigned char> known(static_cast<size_t>(w) * h);
    double sum[3] = {0, 0, 0};
    size_t count = 0;
    for (size_t i = 0; i < known.size(); ++i) {
        known[i] = rgba[i * 4 + 3] > 0;
        if (!known[i]) continue;
        for (int c = 0; c < 3; ++c) sum[c] += rgba[i * 4 + c];
        ++count;
    }
    std::vector<size_t> filled;
    // Each pass moves the colours outwards by one pixel, so they travel at most four.
    for (int pass = 0; pass < 4; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int acc[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) acc[c] += rgba[j * 4 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<unsigned char>(acc[c] / n);
                filled.push_back(i);
            }
        }
        // Newly filled pixels become readable only after the whole pass. Marking them at once
        // would let a colour run along the scan direction, right and down, within a single pass.
        for (size_t i : filled) known[i] = 1;
        if (filled.empty()) break;
    }
    // Pixels out of reach get the overall average, or white when the image has no visible pixel at
    // all.
    for (size_t i = 0; i < known.size(); ++i) {
        if (known[i]) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + c] = count ? static_cast<unsigned char>(sum[c] / static_cast<double>(count)) : 255;
    }
}

// Encoder callback: `context` is the output vector. Appending keeps the result right however many
// chunks arrive.
void WriteToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * height,
              PremultipliedPixel{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {
    assert(width > 0 && height > 0);
}

// Takes a straight colour and premultiplies it here. White at alpha 0.5 with full coverage over
// opaque black gives 0.5 in each colour channel and alpha 0.5 + 0.5 = 1.
void Image::Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.f) return;
    PremultipliedPixel& d = At(x, y);
    float keep = 1.f - a;
    d.r = c.r * a + d.r * keep;
    d.g = c.g * a + d.g * keep;
    d.b = c.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

Color Image::StraightAt(int x, int y) const {
    const PremultipliedPixel& p = At(x, y);
    if (p.a <= 0.f) return colors::Clear;
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Parts that fall outside this image are skipped. Transparent source pixels are copied too and
// erase what was there.
void Image::Paste(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            int tx = x + sx;
            if (tx >= 0 && tx < width_) At(tx, ty) = source.At(sx, sy);
        }
    }
}

// The rectangle itself must lie inside the image; only the pixels written around it are checked
// against the borders.
void Image::ExtrudeEdges(int x, int y, int w, int h, int pixels) {
    for (int step = 1; step <= pixels; ++step) {
        for (int i = 0; i < w; ++i) {
            if (y - step >= 0) At(x + i, y - step) = At(x + i, y);
            if (y + h - 1 + step < height_) At(x + i, y + h - 1 + step) = At(x + i, y + h - 1);
        }
    }
    // Runs after the vertical step and includes the rows it added, so the corner areas are filled
    // with the corner pixels' colour.
    for (int j = y - pixels; j < y + h + pixels; ++j) {
        if (j < 0 || j >= height_) continue;
        for (int step = 1; step <= pixels; ++step) {
            if (x - step >= 0) At(x - step, j) = At(x, j);
            if (x + w - 1 + step < width_) At(x + w - 1 + step, j) = At(x + w - 1, j);
        }
    }
}

Image Image::Downscaled(int width, int height) const {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Integer bounds make neighbouring source areas meet without gap or overlap: from 10 rows
        // to 4, output row 1 covers source rows 2 to 4. The max keeps at least one row, so the
        // division below never meets zero.
        int y0 = y * height_ / height, y1 = std::max(y0 + 1, (y + 1) * height_ / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * width_ / width, x1 = std::max(x0 + 1, (x + 1) * width_ / width);
            PremultipliedPixel acc;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const PremultipliedPixel& p = At(sx, sy);
                    acc.r += p.r; acc.g += p.g; acc.b += p.b; acc.a += p.a;
                }
            }
            float n = static_cast<float>((y1 - y0) * (x1 - x0));
            // Averaging premultiplied values weights each colour by its alpha, so clear pixels do
            // not darken the result.
            out.At(x, y) = {acc.r / n, acc.g / n, acc.b / n, acc.a / n};
        }
    }
    return out;
}

std::vector<unsigned char> Image::ToRgba8() const {
    std::vector<unsigned char> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const PremultipliedPixel& p = pixels_[i];
        unsigned char alpha = ToByte(p.a);
        rgba[i * 4 + 3] = alpha;
        // The test uses the rounded byte, so a faint alpha that rounds to 0 also counts as
        // transparent and gets its colour from BleedColours. Past this point p.a is above zero and
        // safe to divide by.
        if (alpha == 0) continue;
        rgba[i * 4 + 0] = ToByte(p.r / p.a);
        rgba[i * 4 + 1] = ToByte(p.g / p.a);
        rgba[i * 4 + 2] = ToByte(p.b / p.a);
    }
    BleedColours(rgba, width_, height_);
    return rgba;
}

Status WritePng(const Image& image, const std::string& path, bool dropAlpha) {
    std::vector<unsigned char> pixels = image.ToRgba8();
    int channels = 4;
    if (dropAlpha) {
        channels = 3;
        // Packs in place: j never runs ahead of i, so no byte is overwritten before it is read.
        // The vector keeps its old length; the row stride passed to the encoder tells it where the
        // data ends.
        for (size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3)
            for (int c = 0; c < 3; ++c) pixels[j + c] = pixels[i + c];
    }
    std::vector<unsigned char> png;
    stbi_write_png_compression_level = 9;
    // Encoding comes before opening the file, so a failure here leaves an existing file untouched.
    if (!stbi_write_png_to_func(WriteToVector, &png, image.Width(), image.Height(), channels, pixels.data(),
                                image.Width() * channels))
        return MakeError(path + ": the PNG encoder failed");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return MakeError(path + ": cannot open for writing");
    size_t written = std::fwrite(png.data(), 1, png.size(), file);
    // Closed even after a short write, and its result counts because buffered data may fail only
    // when flushed.
    bool closed = std::fclose(file) == 0;
    if (written != png.size() || !closed) return MakeError(path + ": write failed");
    return {};
}
