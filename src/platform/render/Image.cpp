/*
 * Holds RGBA8 pictures in memory and converts them to and from PNG through the stb libraries,
 * whose implementations are compiled here and must not be compiled in a second source file.
 * WritePng goes through EncodePng and ReadPng through DecodePng, so file access stays apart from
 * the format work. File failures and undecodable data come back as errors that begin with the path
 * or source name.
 */
#include "platform/render/Image.h"

#include <cassert>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// The stb write callback; context is the output vector. Appending keeps the result right however
// many pieces arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Image::Image(int width, int height, Color fill) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0);
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    // The index modulo 4 picks the channel, as pixels are stored r, g, b, a.
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = px[i % 4];
}

Color Image::GetPixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    const uint8_t* p = Row(y) + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    uint8_t* p = Row(y) + x * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Swaps rows from both ends towards the middle. With 5 rows it swaps 0 with 4 and 1 with 3 and
// leaves row 2; with none, bottom starts at -1 and the loop never runs.
void Image::FlipVertically() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(stride);
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::copy_n(Row(top), stride, tmp.data());
        std::copy_n(Row(bottom), stride, Row(top));
        std::copy_n(tmp.data(), stride, Row(bottom));
    }
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

Status Image::WritePng(const std::string& path) const {
    // Checked before the file is opened, because opening truncates what was there.
    if (empty()) return MakeError(path + ": cannot write an empty picture");
    std::vector<uint8_t> bytes = EncodePng();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return MakeError(path + ": cannot open for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return MakeError(path + ": write failed");
    return {};
}

Result<Image> Image::DecodePng(const uint8_t* data, size_t size, const std::string& sourceName) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below can count on 4 bytes per pixel; channels receives the file's own count and goes
    // unused.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return MakeError(sourceName + ": not a readable PNG (" + stbi_failure_reason() + ")");
    Image image;
    image.width_ = w;
    image.height_ = h;
    image.pixels_.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
    // The buffer belongs to stb and has already been copied into the image.
    stbi_image_free(decoded);
    return image;
}

Result<Image> Image::ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return MakeError(path + ": cannot open");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size(), path);
}
