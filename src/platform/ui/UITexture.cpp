/*
 * Draws one texture as a single quad over the widget's rectangle. Filling, change detection and
 * render-texture sizing all pick the texture through Shown(), so they agree on it. OnPlaced
 * measures the screen corners, so it has to run after layout.
 */
#include "platform/ui/UITexture.h"

#include <cmath>

#include "platform/render/RenderTexture.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIDrawContext.h"

REGISTER_COMPONENT(UITexture);

void UITexture::Reflect(TypeBuilder<UITexture>& t) {
    t.base<UIWidget>();
    t.field("texture", &UITexture::texture);
    t.field("uvRect", &UITexture::uvRect);
    t.field("fitRenderTexture", &UITexture::fitRenderTexture);
}

const Texture* UITexture::mainTexture() { return Shown(); }

Texture* UITexture::Shown() {
    if (main_) return main_.get();
    // The lookup runs once per change of name, and its result is kept even when it is null.
    if (resolved_ != texture) {
        resolved_ = texture;
        named_ = texture.empty() ? nullptr : UI::FindTexture(texture);
    }
    return named_.get();
}

void UITexture::OnPlaced() {
    if (!fitRenderTexture) return;
    Texture* shown = Shown();
    if (!shown || shown->kind() != Texture::Kind::RenderTexture) return;
    auto* target = static_cast<RenderTexture*>(shown);
    const std::array<Vector2, 4>& c = screenCorners();
    const float across = (c[1] - c[0]).magnitude(), up = (c[3] - c[0]).magnitude();
    // Sized so that the visible part matches the screen: 400 pixels across with a uv width of 0.5
    // gives 800. A mirrored rectangle has a negative extent, hence fabs.
    const float u = std::fabs(uvRect.width), v = std::fabs(uvRect.height);
    if (u <= 0 || v <= 0) return;
    const int w = std::max(1, static_cast<int>(std::lround(across / u)));
    const int h = std::max(1, static_cast<int>(std::lround(up / v)));
    target->SetSize(w, h);
}

bool UITexture::FillStateChanged() {
    const Texture* t = mainTexture();
    // Without drawn_, a first call with no texture could look unchanged. Colour and size are
    // compared by the base.
    if (drawn_ && t == drawnTexture_ && uvRect == drawnUv_) return false;
    drawn_ = true;
    drawnTexture_ = t;
    drawnUv_ = uvRect;
    return true;
}

void UITexture::OnFill(UIDrawContext& context) {
    const Texture* t = mainTexture();
    if (!t) return;
    const Rect r = localRect();
    context.Quad({r.x, r.y}, {r.xMax(), r.yMax()}, uvRect, color, t);
}
