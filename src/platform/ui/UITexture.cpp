#include "platform/ui/UITexture.h"

#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIDrawContext.h"

REGISTER_COMPONENT(UITexture);

void UITexture::Reflect(TypeBuilder<UITexture>& t) {
    t.base<UIWidget>();
    t.field("texture", &UITexture::texture);
    t.field("uvRect", &UITexture::uvRect);
}

const Texture* UITexture::mainTexture() {
    if (main_) return main_.get();
    if (resolved_ != texture) {
        resolved_ = texture;
        named_ = texture.empty() ? nullptr : UI::FindTexture(texture);
    }
    return named_.get();
}

bool UITexture::FillStateChanged() {
    const Texture* t = mainTexture();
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
