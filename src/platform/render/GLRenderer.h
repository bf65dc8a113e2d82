// The OpenGL 3.3 core (or ES 3.0) renderer. Needs the window's context
// current on the calling thread for its whole life.
//
// Per camera: the shadow map's update when it needs one (ShadowCache), then
// the opaque items grouped by shader and material, then the blended ones
// from far to near. Quality 0 renders the 3D views at half scale without a
// shadow map; 1 at full scale; 2 adds a 2048 shadow map and 2x
// multisampling; 3 four shadow taps and 4x multisampling (no multisampling
// on a software rasteriser). Screen views that render scaled or
// multisampled go through an offscreen target that is copied to the window
// before the interface is drawn.
#pragma once
#include <memory>
#include <unordered_map>

#include "platform/render/FramePlanner.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLResources.h"
#include "platform/render/Renderer.h"

class Material;

class GLRenderer : public Renderer {
public:
    static Result<std::unique_ptr<GLRenderer>> Create(bool openGLES = false);
    ~GLRenderer() override;

    void BeginFrame(int width, int height) override;
    void DrawCamera(const RenderCamera& camera, std::span<const RenderItem> items,
                    const RenderEnvironment& environment) override;
    void DrawUI(const UIDrawList& list) override;
    void EndFrame() override;
    Image ReadPixels() override;
    Image ReadRenderTexture(const RenderTexture& texture) override;
    bool headless() const override { return false; }

    GLResources& resources() { return resources_; }

    // Compiles every shader variant up front (and reports the first failure).
    Status CompileAllVariants();

private:
    struct SurfaceProgram;
    struct SurfaceProgramDeleter {
        void operator()(SurfaceProgram* program) const;
    };
    struct CameraContext;
    struct DepthTarget {
        GLuint fbo = 0, texture = 0;
        int resolution = 0;
    };
    struct OffscreenTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };

    explicit GLRenderer(bool openGLES) : openGLES_(openGLES) {}
    Status Initialise();

    SurfaceProgram* Surface(uint32_t variant);
    uint32_t VariantFor(const Material& material, bool receivesShadows, int qualityLevel) const;
    void BindScreenTarget(int qualityLevel);
    void EnsureOffscreen(int width, int height, int samples);
    void EnsureDepthTarget(DepthTarget& map, int resolution, bool sampled);
    void UpdateShadowMap(const ShadowView& view, const ShadowPass& pass, int resolution);
    void DrawCasters(const std::vector<const RenderItem*>& casters);
    void CopyDepth(const DepthTarget& from, const DepthTarget& to, const TexelRect& rect);
    void Clear(const RenderCamera& camera, const Rect& viewport);
    void ClearUncovered(const RenderCamera& camera, const CameraPlan& plan);
    void DrawQueue(const std::vector<QueuedItem>& queue, CameraContext& context);
    void DrawItem(const RenderItem& item, CameraContext& context);
    void SetCameraUniforms(SurfaceProgram& program, const CameraContext& context);
    void SetMaterialUniforms(SurfaceProgram& program, const Material& material);
    void SetBlend(const Material& material);
    void ResolveScreen();
    void DrawUIList(const UIDrawList& list);

    bool openGLES_;
    GLResources resources_;
    FramePlanner planner_;
    std::unordered_map<uint32_t, std::unique_ptr<SurfaceProgram, SurfaceProgramDeleter>> surfaces_;
    std::unique_ptr<GLProgram> depthProgram_, uiProgram_;
    GLint depthModel_ = -1, depthViewProj_ = -1, uiScreenSize_ = -1, uiTexture_ = -1;

    OffscreenTarget offscreen_;
    DepthTarget shadowMap_, staticMap_;  // the sampled map and its still casters alone
    bool software_ = false;              // a software rasteriser: no multisampling
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;

    // Frame state.
    int frameQuality_ = -1;      // quality of the first screen view this frame
    bool offscreenUsed_ = false;  // screen views went to the offscreen target
    bool screenDrawn_ = false;    // something reached the window this frame
    bool resolved_ = false;
    uint64_t cameraSerial_ = 0;
    const Texture* currentTarget_ = nullptr;  // a render texture being drawn into
};
