/*
 * Turns a camera, its items and the environment into a plan of target size, matrices, visible
 * queue and shadow work. BeginFrame comes first, as it sets the screen size that Plan scales and
 * clears the counters that Plan adds to. Plan builds the queue before the shadows, because the
 * shadow fit uses the bounds of what is visible.
 */
#include "platform/render/FramePlanner.h"

#include <cmath>

#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace {
int Scaled(int size, int qualityLevel) {
    // Rounds to the nearest pixel but never below 1, so a window of size 0 still gives a target of
    // 1.
    return std::max(1, static_cast<int>(std::lround(size * Renderer::RenderScale(qualityLevel))));
}
}  // namespace

void FramePlanner::BeginFrame(int width, int height, RenderStats& stats) {
    width_ = width;
    height_ = height;
    shadows_.BeginFrame();
    stats = RenderStats();
}

int FramePlanner::sceneWidth(int qualityLevel) const { return Scaled(width_, qualityLevel); }
int FramePlanner::sceneHeight(int qualityLevel) const { return Scaled(height_, qualityLevel); }

const CameraPlan& FramePlanner::Plan(const RenderCamera& camera, std::span<const RenderItem> items,
                                     const RenderEnvironment& environment, RenderStats& stats) {
    // One plan is refilled for every camera, so the returned reference holds this camera's data
    // only until the next call.
    CameraPlan& plan = plan_;
    const int quality = environment.qualityLevel;
    plan.targetWidth = camera.target ? camera.target->width() : sceneWidth(quality);
    plan.targetHeight = camera.target ? camera.target->height() : sceneHeight(quality);
    plan.viewport = camera.PixelViewport(plan.targetWidth, plan.targetHeight);
    // A viewport without height would divide by zero, so it falls back to a square aspect.
    plan.aspect = plan.viewport.height > 0 ? plan.viewport.width / plan.viewport.height : 1.0f;
    plan.view = camera.worldToCamera;
    plan.projection = camera.ProjectionMatrix(plan.aspect);
    plan.queue.Build(camera, items, plan.aspect);
    // Cleared here because PlanShadows can return early, which would otherwise leave the previous
    // camera's shadow and pass in the plan.
    plan.shadow = nullptr;
    plan.shadowPass = ShadowPass();
    plan.shadowResolution = Renderer::ShadowResolution(quality);

    ++stats.cameras;
    stats.itemsSubmitted += static_cast<int>(items.size());
    stats.itemsVisible += static_cast<int>(plan.queue.visibleCount());
    // Counts one draw call per visible item; PlanShadows adds the casters it has to draw.
    stats.drawCalls += static_cast<int>(plan.queue.visibleCount());
    PlanShadows(camera, items, environment, stats);
    return plan;
}

// A picture on part of the screen drawn after the main view.
bool FramePlanner::Secondary(const RenderCamera& camera) const {
    const Rect& v = camera.viewport;
    // The viewport's sides multiply to its share of the screen: 0.5 by 0.5 gives 0.25 and counts
    // as secondary, while exactly half does not.
    return !camera.target && v.width * v.height < 0.5f;
}

void FramePlanner::PlanShadows(const RenderCamera& camera, std::span<const RenderItem> items,
                               const RenderEnvironment& environment, RenderStats& stats) {
    CameraPlan& plan = plan_;
    const bool wantShadows = environment.shadows && camera.shadows && plan.shadowResolution > 0;
    if (!wantShadows || !plan.queue.anyVisible() || plan.viewport.width <= 0) return;
    const ShadowView needed = ShadowFit::FitRegion(camera, plan.aspect, environment.sunDirection,
                                                   plan.queue.visibleBounds(), plan.shadowResolution);
    if (!needed.valid) return;
    plan.shadow = shadows_.Prepare(needed, Secondary(camera), items, camera.cullingMask, plan.shadowResolution,
                                   plan.shadowPass);
    const ShadowPass& pass = plan.shadowPass;
    const int drawn = static_cast<int>(pass.staticCasters.size() + pass.dynamicCasters.size());
    if (pass.drawStatic) ++stats.shadowPasses;
    stats.shadowCasters += drawn;
    stats.drawCalls += drawn;
}
