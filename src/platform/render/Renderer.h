// The interface every renderer implements (see RenderFrame.h for the seam
// and the order of calls). Two implementations: GLRenderer draws through
// OpenGL; HeadlessRenderer draws nothing but counts exactly what would be
// drawn, so tests can check the seam without a GPU.
#pragma once
#include <span>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame for a drawable of this many pixels; resets the stats.
    virtual void BeginFrame(int width, int height) = 0;
    // Clears the camera's viewport as its flags ask, then draws the items it
    // sees into the screen or into its target texture.
    virtual void DrawCamera(const RenderCamera& camera, std::span<const RenderItem> items,
                            const RenderEnvironment& environment) = 0;
    // Draws the interface over everything drawn so far this frame.
    virtual void DrawUI(const UIDrawList& list) = 0;
    virtual void EndFrame() = 0;

    // The finished frame, top row first, frameWidth x frameHeight pixels.
    // Call after EndFrame and before the window swaps.
    virtual Image ReadPixels() = 0;
    // A render texture's current picture, top row first, at its own size.
    virtual Image ReadRenderTexture(const RenderTexture& texture) = 0;

    virtual bool headless() const = 0;

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // Counters of the frame in progress (or of the last one after EndFrame).
    const RenderStats& stats() const { return stats_; }

    // Shadow map side for a quality level (0 for none).
    static int ShadowResolution(int qualityLevel);
    // Shadow-map comparisons per pixel (each one a filtered 2x2).
    static int ShadowTaps(int qualityLevel);
    // Soft blobs under moving bodies instead of a shadow map.
    static bool BlobShadows(int qualityLevel);
    // Multisampling for a quality level (0 for none); renderers on a
    // software rasteriser use none, it would multiply their fill cost.
    static int MsaaSamples(int qualityLevel);
    // True for the GL_RENDERER names of software rasterisers.
    static bool SoftwareRasterizer(std::string_view rendererName);
    // Fraction of the drawable's size the 3D views render at.
    static float RenderScale(int qualityLevel);

protected:
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};
