// An RGBA8 picture in file order: row 0 is the top of the picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Color.h"

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Four bytes per pixel, rows top to bottom.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    // (x, y) counted from the top-left corner.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void FlipVertically();

    std::vector<uint8_t> EncodePng() const;
    Status WritePng(const std::string& path) const;
    static Result<Image> DecodePng(const uint8_t* data, size_t size, const std::string& sourceName);
    static Result<Image> ReadPng(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};
