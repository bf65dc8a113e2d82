// A renderer without a GPU: it keeps the frame size and counts what each
// camera would draw (the same culling and shadow fitting as the GPU path),
// and reads back blank pictures of the right sizes.
#pragma once
#include "platform/render/FramePlanner.h"
#include "platform/render/Renderer.h"

class HeadlessRenderer : public Renderer {
public:
    void BeginFrame(int width, int height) override;
    void DrawCamera(const RenderCamera& camera, std::span<const RenderItem> items,
                    const RenderEnvironment& environment) override;
    void DrawUI(const UIDrawList& list) override;
    void EndFrame() override;
    Image ReadPixels() override;
    Image ReadRenderTexture(const RenderTexture& texture) override;
    bool headless() const override { return true; }

    int framesCompleted() const { return framesCompleted_; }

private:
    FramePlanner planner_;
    int framesCompleted_ = 0;
};
