/*
 * BeginFrame stores the size that ReadPixels later uses, and the planner and DrawUI add to the
 * same stats_ during the frame.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/render/RenderTexture.h"

void HeadlessRenderer::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    planner_.BeginFrame(width, height, stats_);
}

void HeadlessRenderer::DrawCamera(const RenderCamera& camera, std::span<const RenderItem> items,
                                  const RenderEnvironment& environment) {
    planner_.Plan(camera, items, environment, stats_);
}

void HeadlessRenderer::DrawUI(const UIDrawList& list) {
    // A list that fails the check adds nothing to the counts, not even part of its commands.
    if (!list.InRange()) return;
    for (const UIDrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        ++stats_.uiCommands;
        ++stats_.drawCalls;
        // Integer division drops an incomplete triangle: 7 indices count as 2.
        stats_.uiTriangles += static_cast<int>(command.indexCount / 3);
    }
}

void HeadlessRenderer::EndFrame() { ++framesCompleted_; }

Image HeadlessRenderer::ReadPixels() { return Image(width_, height_, Color::black()); }

Image HeadlessRenderer::ReadRenderTexture(const RenderTexture& texture) {
    return Image(texture.width(), texture.height(), Color::black());
}
