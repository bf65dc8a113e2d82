#include "platform/render/FramePlanner.h"

#include <cmath>

#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace {
int Scaled(int size, int qualityLevel) {
    return std::max(1, static_cast<int>(std::lround(size * Renderer::RenderScale(qualityLevel))));
}
}  // namespace

void FramePlanner::BeginFrame(int width, int height, RenderStats& stats) {
    width_ = width;
    height_ = height;
    shadow_ = ShadowView();
    stats = RenderStats();
}

int FramePlanner::sceneWidth(int qualityLevel) const { return Scaled(width_, qualityLevel); }
int FramePlanner::sceneHeight(int qualityLevel) const { return Scaled(height_, qualityLevel); }

const CameraPlan& FramePlanner::Plan(const RenderCamera& camera, std::span<const RenderItem> items,
                                     const RenderEnvironment& environment, RenderStats& stats) {
    CameraPlan& plan = plan_;
    const int quality = environment.qualityLevel;
    plan.targetWidth = camera.target ? camera.target->width() : sceneWidth(quality);
    plan.targetHeight = camera.target ? camera.target->height() : sceneHeight(quality);
    plan.viewport = camera.PixelViewport(plan.targetWidth, plan.targetHeight);
    plan.aspect = plan.viewport.height > 0 ? plan.viewport.width / plan.viewport.height : 1.0f;
    plan.view = camera.worldToCamera;
    plan.projection = camera.ProjectionMatrix(plan.aspect);
    plan.queue.Build(camera, items, plan.aspect);
    plan.shadow = nullptr;
    plan.shadowPassNeeded = false;
    plan.shadowResolution = Renderer::ShadowResolution(quality);

    ++stats.cameras;
    stats.itemsSubmitted += static_cast<int>(items.size());
    stats.itemsVisible += static_cast<int>(plan.queue.visibleCount());
    stats.drawCalls += static_cast<int>(plan.queue.visibleCount());

    const bool wantShadows = environment.shadows && camera.shadows && plan.shadowResolution > 0;
    if (!wantShadows || !plan.queue.anyVisible() || plan.viewport.width <= 0) return plan;
    ShadowView fit = ShadowFit::Fit(camera, plan.aspect, environment.sunDirection, plan.queue.visibleBounds(), items,
                                    plan.shadowResolution);
    if (!fit.valid) return plan;
    if (!shadow_.Covers(fit)) {
        shadow_ = std::move(fit);
        plan.shadowPassNeeded = true;
        ++stats.shadowPasses;
        stats.shadowCasters += static_cast<int>(shadow_.casters.size());
        stats.drawCalls += static_cast<int>(shadow_.casters.size());
    }
    plan.shadow = &shadow_;
    return plan;
}
