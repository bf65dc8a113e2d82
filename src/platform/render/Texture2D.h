// A texture with its pixels on the CPU. Rows run bottom to top, as texture
// coordinates do: (0, 0) is the bottom-left texel, so a picture loaded from a
// file shows upright on a quad whose bottom edge has v = 0.
#pragma once
#include <memory>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

enum class TextureFormat {
    RGBA8,   // four bytes per texel
    Alpha8,  // one byte of coverage per texel; samples as white with that alpha
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = true);
    Texture2D(const Texture2D&) = default;
    Texture2D& operator=(const Texture2D&) = default;

    static Texture2D FromImage(const Image& image, bool mipmaps = true);
    // Reads the packed texel file beside the picture (NAME.texels, written
    // by the art generator) when it is there and not older than the PNG:
    // one read straight into the texture, no decoding and no temporary
    // copies. Otherwise decodes the PNG. Loaded textures are not readable.
    static Result<std::shared_ptr<Texture2D>> LoadPng(const std::string& path, bool mipmaps = true);
    // The packed form: "FKTEXEL1", width and height as little-endian
    // 32-bit numbers, then RGBA8 texels from the bottom row up.
    static Result<std::shared_ptr<Texture2D>> LoadTexels(const std::string& path, bool mipmaps = true);
    static constexpr char kTexelsMagic[9] = "FKTEXEL1";

    // False: the pixels are dropped once the GPU holds its copy (a window's
    // renderer); without a GPU they stay. Textures drawn into from code
    // (font pages) stay readable.
    bool readable = true;
    // Drops the pixels of an unreadable texture (after the upload).
    void ReleaseIfUnreadable() const;

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Raw texel bytes for bulk writes; call Apply() afterwards.
    std::vector<uint8_t>& MutablePixels() { return pixels_; }
    Color GetPixel(int x, int y) const;
    // Colour at texture coordinates, nearest texel, clamped to the edges.
    Color SampleNearest(float u, float v) const;
    void SetPixel(int x, int y, Color c);
    // Marks the pixels changed so the GPU copy is uploaded again.
    void Apply() { Touch(); }
    // Drops the pixels and takes a new size (contents become transparent).
    void Reinitialize(int width, int height);

    // Back to file order (top row first); Alpha8 becomes white with alpha.
    Image ToImage() const;

private:
    TextureFormat format_;
    bool mipmaps_;
    // Mutable: an unreadable texture lets go of them after its upload,
    // which the renderer does through a const reference.
    mutable std::vector<uint8_t> pixels_;
};
