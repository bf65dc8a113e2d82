// What every texture shares: a size, sampling settings and the identity the
// GPU backend caches it under. Texture2D holds pixels; RenderTexture is a
// camera target whose pixels live on the GPU.
#pragma once
#include <cstdint>
#include <string>

#include "platform/render/RenderResourceId.h"

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    enum class Kind { Texture2D, RenderTexture };

    virtual ~Texture() = default;

    std::string name;

    Kind kind() const { return kind_; }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetFilterMode(FilterMode mode);
    void SetWrapMode(WrapMode mode);

    uint64_t id() const { return id_.value(); }
    // Changes whenever anything the GPU copy depends on changes.
    uint64_t revision() const { return revision_; }

protected:
    explicit Texture(Kind kind) : kind_(kind) {}
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    void Touch() { revision_ = RenderResourceId::NextRevision(); }

    int width_ = 0, height_ = 0;

private:
    Kind kind_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    WrapMode wrapMode_ = WrapMode::Repeat;
    RenderResourceId id_;
    uint64_t revision_ = RenderResourceId::NextRevision();
};
