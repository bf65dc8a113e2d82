// Draws the frame: every active camera (render-texture cameras first, then
// the screen's, each group by depth) over every enabled mesh renderer, lit
// by the scene's sun, then the interface's draw list on top. A
// render-texture camera whose view did not change since it last drew keeps
// its picture (ViewSignature). Headless runs keep a silent renderer and draw
// nothing unless a test asks.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/graphics/BlobShadows.h"
#include "platform/graphics/MotionTracker.h"
#include "platform/graphics/QualityProbe.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

class Camera;

class RenderSystem final : public EngineSystem {
public:
    RenderSystem();
    static RenderSystem* Get();

    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }
    // The interface toolkit hands its draw list over through this.
    static void SetUISource(std::function<const UIDrawList*()> source);
    // Headless renderers draw only when asked (tests of the seam).
    void SetDrawHeadless(bool draw) { drawHeadless_ = draw; }
    // Leaves the interface out of the picture (to measure the 3D views alone).
    void SetDrawUI(bool draw) { drawUI_ = draw; }
    void SetFrameSize(int width, int height);

    void OnRender() override;
    void Render();
    // Render-texture cameras left out of the last frame: nothing they see changed.
    int keptPictures() const { return keptPictures_; }

    // Measures the frames to come and picks the best quality that holds 60
    // frames a second (QualityProbe), setting the engine's level as it
    // climbs; `done` gets the engine level chosen. Without a screen it
    // answers at once with the current level.
    void ProbeQuality(std::function<void(int engineLevel)> done);
    bool probingQuality() const { return probe_ != nullptr; }
    // The window tells how long the last frame's work took (without the
    // wait for the frame rate).
    void ReportFrameTime(double seconds);
    // Draws one camera into its render texture now and reads the picture
    // back (an empty image when the camera has no render texture).
    Image RenderCameraToImage(const Camera& camera);

private:
    RenderEnvironment Environment() const;
    void CollectItems(const RenderEnvironment& environment);
    // Whether a render-texture camera's picture is still what it would draw.
    bool PictureCurrent(const Camera& camera, const RenderCamera& view, const RenderEnvironment& environment);
    void DrawCameras(const RenderEnvironment& environment);
    uint64_t ContentVersion(const Texture& texture) const;
    std::unique_ptr<Renderer> renderer_;
    std::vector<RenderItem> items_;
    MotionTracker motion_;
    BlobShadows blobs_;
    bool drawHeadless_ = false;
    bool drawUI_ = true;
    // Per render-texture camera: the signature of its last picture.
    std::unordered_map<uint64_t, uint64_t> pictures_;
    // Per render texture: how many times it has been drawn.
    std::unordered_map<uint64_t, uint64_t> drawn_;
    int keptPictures_ = 0;
    std::unique_ptr<QualityProbe> probe_;
    std::function<void(int)> probeDone_;
    int width_ = 0, height_ = 0;
};
