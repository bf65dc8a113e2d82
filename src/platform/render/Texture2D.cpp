/*
 * Holds a texture's pixels on the CPU and converts them from and to pictures and files. Rows are
 * stored bottom first while Image has its top row first, so FromImage and ToImage both flip.
 * LoadPng prefers a packed texel file beside the picture and decodes the PNG when that is missing,
 * older or broken. Textures from LoadPng are marked unreadable, which lets ReleaseIfUnreadable
 * free their pixels later.
 */
#include "platform/render/Texture2D.h"

#include <cassert>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 128, and 1.0 becomes 255.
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
    // Old contents are not kept or scaled; every byte starts at zero, alpha included.
    pixels_.assign(static_cast<size_t>(width) * height * bytesPerPixel(), 0);
    Touch();
}

Texture2D Texture2D::FromImage(const Image& image, bool mipmaps) {
    Texture2D texture(image.width(), image.height(), TextureFormat::RGBA8, mipmaps);
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        // In a picture 4 rows high, texture row 0 comes from image row 3.
        const uint8_t* src = image.Row(image.height() - 1 - y);
        std::copy_n(src, stride, texture.pixels_.data() + y * stride);
    }
    return texture;
}

namespace {
// The top byte is made unsigned before the shift, as values from 0x80 up would not fit a signed
// int there.
uint32_t LittleEndian(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The texel file beside a picture, when it is at least as new.
std::string FreshTexels(const std::string& png) {
    namespace fs = std::filesystem;
    const fs::path texels = fs::path(png).replace_extension(".texels");
    std::error_code e1, e2;
    const auto packed = fs::last_write_time(texels, e1), picture = fs::last_write_time(png, e2);
    // Equal times count as fresh. A missing file on either side sets its error code and yields no
    // path.
    return !e1 && !e2 && packed >= picture ? texels.string() : std::string();
}
}  // namespace

Result<std::shared_ptr<Texture2D>> Texture2D::LoadTexels(const std::string& path, bool mipmaps) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return MakeError(path + ": cannot open");
    unsigned char header[16];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, kTexelsMagic, 8) != 0)
        return MakeError(path + ": not a texel file");
    const uint32_t width = LittleEndian(header + 8), height = LittleEndian(header + 12);
    // Bounds the allocation below before the header's numbers are used: at most 16384 x 16384 x 4
    // bytes, which is 1 GiB.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return MakeError(path + ": bad size");
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA8, mipmaps);
    texture->width_ = static_cast<int>(width);
    texture->height_ = static_cast<int>(height);
    texture->pixels_.resize(static_cast<size_t>(width) * height * 4);
    file.read(reinterpret_cast<char*>(texture->pixels_.data()), static_cast<std::streamsize>(texture->pixels_.size()));
    // The length must match exactly, so both a short file and trailing bytes are refused. A 2x2
    // texture needs 16 header bytes plus 16 of pixels.
    if (file.gcount() != static_cast<std::streamsize>(texture->pixels_.size()) || file.peek() != EOF)
        return MakeError(path + ": " + std::to_string(width) + "x" + std::to_string(height) + " texels expected");
    texture->Touch();
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadPng(const std::string& path, bool mipmaps) {
    std::shared_ptr<Texture2D> texture;
    if (const std::string texels = FreshTexels(path); !texels.empty()) {
        // A broken packed file falls back to the picture it was made from.
        if (auto packed = LoadTexels(texels, mipmaps); packed.ok()) texture = *packed;
    }
    if (!texture) {
        Result<Image> image = Image::ReadPng(path);
        if (!image) return MakeError(image.error());
        texture = std::make_shared<Texture2D>(FromImage(*image, mipmaps));
    }
    // Set on both paths, so the result behaves alike whichever file it came from.
    texture->readable = false;
    return texture;
}

void Texture2D::ReleaseIfUnreadable() const {
    if (readable) return;
    // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
    // The size fields stay as they are, so GetPixel, SetPixel and ToImage must not be used
    // afterwards.
    std::vector<uint8_t>().swap(pixels_);
}

Color Texture2D::GetPixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    // In an RGBA8 texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * bytesPerPixel();
    // The format stores alpha alone, so colour reads as white.
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels_[i] / 255.0f};
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

Color Texture2D::SampleNearest(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    // Clamps at the edges whatever the wrap mode: at width 4, u = 0.5 gives column 2, and u = 1
    // would give 4 but is held at 3.
    int x = std::clamp(static_cast<int>(std::floor(u * width_)), 0, width_ - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * height_)), 0, height_ - 1);
    return GetPixel(x, y);
}

// Writes the CPU pixels only and leaves the revision alone. Alpha8 keeps just the alpha and drops
// the colour.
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
            // Alpha8 is widened to four channels, white with the stored alpha, matching what
            // GetPixel returns.
            dst[x * 4] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    return image;
}
