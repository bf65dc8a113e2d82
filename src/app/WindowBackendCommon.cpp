// What both windows share: the renderer's hand-over and the screenshot.
#include "app/WindowBackend.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace {
std::unique_ptr<GLRenderer> g_pendingRenderer;
}

void WindowBackend::HoldRenderer(std::unique_ptr<GLRenderer> renderer) { g_pendingRenderer = std::move(renderer); }

void WindowBackend::PassRendererToEngine() {
    RenderSystem* rs = RenderSystem::Get();
    if (rs && g_pendingRenderer) rs->SetRenderer(std::move(g_pendingRenderer));
}

void WindowBackend::DropRenderer() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->SetRenderer(nullptr);
    g_pendingRenderer.reset();
}

Status WindowBackend::WriteScreenshot(const std::string& path) {
    RenderSystem* rs = RenderSystem::Get();
    if (!rs || !rs->renderer()) return MakeError("no renderer to take a screenshot from");
    // The shown frame is gone after the swap: draw the current state again.
    rs->Render();
    Image image = rs->renderer()->ReadPixels();
    if (image.empty()) return MakeError("the renderer has no picture yet");
    return image.WritePng(path);
}
