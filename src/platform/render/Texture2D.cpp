#include "platform/render/Texture2D.h"

#include <cassert>

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(Kind::Texture2D), format_(format), mipmaps_(mipmaps) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    assert(width >= 0 && height >= 0);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * bytesPerPixel(), 0);
    Touch();
}

Texture2D Texture2D::FromImage(const Image& image, bool mipmaps) {
    Texture2D texture(image.width(), image.height(), TextureFormat::RGBA8, mipmaps);
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* src = image.Row(image.height() - 1 - y);
        std::copy_n(src, stride, texture.pixels_.data() + y * stride);
    }
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadPng(const std::string& path, bool mipmaps) {
    Result<Image> image = Image::ReadPng(path);
    if (!image) return MakeError(image.error());
    auto texture = std::make_shared<Texture2D>(FromImage(*image, mipmaps));
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    const size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels_[i] / 255.0f};
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

Color Texture2D::SampleNearest(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    int x = std::clamp(static_cast<int>(std::floor(u * width_)), 0, width_ - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * height_)), 0, height_ - 1);
    return GetPixel(x, y);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    const size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Image Texture2D::ToImage() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        uint8_t* dst = image.Row(height_ - 1 - y);
        const uint8_t* src = pixels_.data() + static_cast<size_t>(y) * width_ * bytesPerPixel();
        if (format_ == TextureFormat::RGBA8) {
            std::copy_n(src, static_cast<size_t>(width_) * 4, dst);
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            dst[x * 4] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    return image;
}
