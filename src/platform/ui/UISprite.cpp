/*
 * Finds a named sprite in an atlas and turns it into textured quads for the widget's rectangle.
 * Atlas and sprite are both cached: atlasData() reloads when the atlas name changes and thereby
 * voids the sprite that sprite() remembered. OnFill() starts from that lookup and picks one of
 * three ways to build the quads, while FillStateChanged() tells whether the fields they depend on
 * have moved on since it was last asked.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIDrawContext.h"

REGISTER_COMPONENT(UISprite);

void UISprite::Reflect(TypeBuilder<UISprite>& t) {
    t.base<UIWidget>();
    t.field("atlas", &UISprite::atlas);
    t.field("spriteName", &UISprite::spriteName);
    t.field("type", &UISprite::type);
    t.field("fillDirection", &UISprite::fillDirection);
    t.field("fillAmount", &UISprite::fillAmount);
    t.field("invert", &UISprite::invert);
    t.field("flip", &UISprite::flip);
    t.op("MakePixelPerfect", &UISprite::MakePixelPerfect);
}

const UIAtlas* UISprite::atlasData() {
    if (loadedAtlas_ != atlas) {
        // The name is stored before the search, so a failed atlas is not searched for and logged
        // again at each call. The remembered sprite belongs to the old atlas and has to be looked
        // up anew.
        loadedAtlas_ = atlas;
        lookedUp_ = false;
        Result<std::shared_ptr<UIAtlas>> found = UIAtlas::Find(atlas);
        atlas_ = found.ok() ? *found : nullptr;
        if (!found.ok()) Debug::LogWarning(found.error());
    }
    return atlas_.get();
}

const UISpriteData* UISprite::sprite() {
    const UIAtlas* a = atlasData();
    if (!a || spriteName.empty()) return nullptr;
    // A failed lookup is remembered too, as null.
    if (lookedUp_ && foundName_ == spriteName) return found_;
    const UISpriteData* s = a->GetSprite(spriteName);
    found_ = s;
    foundName_ = spriteName;
    lookedUp_ = true;
    if (!s && reported_ != spriteName) {
        reported_ = spriteName;
        Debug::LogWarning("Sprite '" + spriteName + "' not found in atlas '" + atlas + "' (" + gameObject()->Path() + ")");
    }
    return s;
}

void UISprite::MakePixelPerfect() {
    if (const UISpriteData* s = sprite()) {
        width = s->pixels.width;
        height = s->pixels.height;
    }
}

Rect UISprite::FlippedUv(Rect uv) const {
    if (flip == Flip::Horizontally || flip == Flip::Both) {
        // Starting at the far edge with a negative width reads the picture backwards: x 0.25 and
        // width 0.5 become x 0.75 and width -0.5.
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flip == Flip::Vertically || flip == Flip::Both) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    return uv;
}

bool UISprite::FillStateChanged() {
    Drawn& d = drawn_;
    if (d.atlas == atlas && d.spriteName == spriteName && d.type == type && d.fillDirection == fillDirection &&
        d.fillAmount == fillAmount && d.invert == invert && d.flip == flip)
        return false;
    // Asking also takes the new snapshot, so a second call without a change in between returns
    // false. The values must stand in the order of the fields in Drawn.
    drawn_ = {atlas, spriteName, type, fillDirection, fillAmount, invert, flip};
    return true;
}

void UISprite::OnFill(UIDrawContext& context) {
    const UISpriteData* s = sprite();
    if (!s) return;
    // atlas_ is set here, because sprite() returns data only from a loaded atlas.
    const Texture* tex = atlas_->texture();
    // A sliced sprite without borders is drawn as a simple one.
    if (type == Type::Sliced && s->hasBorder()) {
        FillSliced(context, *s, tex);
    } else if (type == Type::Filled) {
        FillPart(context, *s, tex);
    } else {
        FillSimple(context, *s, tex);
    }
}

void UISprite::FillSimple(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const {
    const Rect r = localRect();
    context.Quad({r.x, r.y}, {r.xMax(), r.yMax()}, FlippedUv(s.uv), color, tex);
}

void UISprite::FillPart(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    Rect r = localRect();
    Rect uv = s.uv;
    if (fillDirection == FillDirection::Horizontal) {
        // Rectangle and picture lose the same share, so the picture is cut and not squeezed. With
        // a width of 200 and an amount of 0.25 the cut is 150: the left 50 remain, or with invert
        // the right 50, starting at x + 150.
        const float cut = r.width * (1 - amount), uvCut = uv.width * (1 - amount);
        if (invert) r.x += cut, uv.x += uvCut;
        r.width -= cut;
        uv.width -= uvCut;
    } else {
        const float cut = r.height * (1 - amount), uvCut = uv.height * (1 - amount);
        if (invert) r.y += cut, uv.y += uvCut;
        r.height -= cut;
        uv.height -= uvCut;
    }
    context.Quad({r.x, r.y}, {r.xMax(), r.yMax()}, FlippedUv(uv), color, tex);
}

void UISprite::FillSliced(UIDrawContext& context, const UISpriteData& s, const Texture* tex) const {
    const Rect r = localRect();
    // Borders shrink together when the widget is smaller than they are.
    const float fitX = std::min(1.0f, r.width / std::max(s.borderLeft + s.borderRight, 0.001f));
    // Borders of 20 + 20 on a height of 30 give 0.75, so each becomes 15 and the middle row
    // vanishes.
    const float fitY = std::min(1.0f, r.height / std::max(s.borderBottom + s.borderTop, 0.001f));
    const float xs[4] = {r.x, r.x + s.borderLeft * fitX, r.xMax() - s.borderRight * fitX, r.xMax()};
    const float ys[4] = {r.y, r.y + s.borderBottom * fitY, r.yMax() - s.borderTop * fitY, r.yMax()};
    // Texture units per sheet pixel. The cuts in the texture use the full borders even when those
    // on screen have shrunk, so corners are scaled down whole.
    const float du = s.uv.width / s.pixels.width, dv = s.uv.height / s.pixels.height;
    const float us[4] = {s.uv.x, s.uv.x + s.borderLeft * du, s.uv.xMax() - s.borderRight * du, s.uv.xMax()};
    const float vs[4] = {s.uv.y, s.uv.y + s.borderBottom * dv, s.uv.yMax() - s.borderTop * dv, s.uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            const Rect uv(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]);
            context.Quad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, uv, color, tex);
        }
    }
}
