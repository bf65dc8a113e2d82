/*
 * Shows a value by changing a foreground widget's fill amount or width and moving a thumb along
 * it. SetValue stores the clamped value, updates the widgets once the bar has started, then tells
 * onValueChanged and the onChange delegates. ForceUpdate also runs at every LateUpdate.
 */
#include "platform/ui/UIProgressBar.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UISprite.h"

REGISTER_COMPONENT(UIProgressBar);

void UIProgressBar::Reflect(TypeBuilder<UIProgressBar>& t) {
    t.field("foregroundWidget", &UIProgressBar::foregroundWidget);
    t.field("thumb", &UIProgressBar::thumb);
    t.field("onChange", &UIProgressBar::onChange);
    t.property("value", &UIProgressBar::value, &UIProgressBar::SetValue);
}

void UIProgressBar::Start() {
    started_ = true;
    ForceUpdate();
}

void UIProgressBar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    // Compared after clamping, so setting 1.5 on a full bar notifies nobody.
    if (v == value_) return;
    value_ = v;
    // A scene sets the value before it sets the foreground's size: the bar
    // first shows it when it starts.
    if (started_) ForceUpdate();
    if (onValueChanged) onValueChanged(value_);
    UIEventDelegate::ExecuteAll(onChange);
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    if (!fg) return;
    auto* sprite = dynamic_cast<UISprite*>(fg);
    if (sprite && sprite->type == UISprite::Type::Filled) {
        sprite->fillAmount = value_;
    } else {
        // Captured once, before the first scaling. Read afresh each time, a width of 200 at value
        // 0.5 would become 100, then 50.
        if (fullWidth_ < 0) fullWidth_ = fg->width;
        fg->width = fullWidth_ * value_;
    }
    if (GameObject* t = thumb.get()) {
        const Rect r = fg->localRect();
        const float full = sprite && sprite->type == UISprite::Type::Filled ? r.width : fullWidth_;
        const Vector3 fgPos = fg->transform()->localPosition();
        const Vector3 p = t->transform()->localPosition();
        // The foreground's position plus its left edge, in the parent's space, hence the need for
        // a sibling. For a filled sprite at x 0 with r.x -100, width 200 and value 0.25, the thumb
        // lands at -50.
        t->transform()->SetLocalPosition({fgPos.x + r.x + full * value_, p.y, p.z});
    }
}
