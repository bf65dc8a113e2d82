/*
 * Keeps a render target's size, and takes a new revision when that size really changes, so a copy
 * cached under the old revision is recognisably stale.
 */
#include "platform/render/RenderTexture.h"

#include <cassert>

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(Kind::RenderTexture), depthBits_(depthBits) {
    assert(width > 0 && height > 0);
    width_ = width;
    height_ = height;
    SetWrapMode(WrapMode::Clamp);
}

void RenderTexture::SetSize(int width, int height) {
    assert(width > 0 && height > 0);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Touch();
}
