// A camera target. Its pixels live on the GPU (the backend creates the
// framebuffer on first use and again whenever the size changes); without a
// GPU it still keeps its size, so layout and tests see the same numbers.
#pragma once
#include "platform/render/Texture.h"

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = default;
    RenderTexture& operator=(const RenderTexture&) = default;

    // 0 for a colour-only target; 16 or 24 add a depth buffer.
    int depth() const { return depthBits_; }
    void SetSize(int width, int height);

private:
    int depthBits_;
};
