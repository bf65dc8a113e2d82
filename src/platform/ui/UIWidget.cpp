/*
 * Gives widgets their rectangle and keeps their drawn geometry between frames. RefreshBlock calls
 * OnFill only when its inputs may have changed, then compares the new block with the previous one
 * to report how much differs.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UISystem.h"

REGISTER_COMPONENT(UIWidget);

void UIWidget::Reflect(TypeBuilder<UIWidget>& t) {
    t.field("width", &UIWidget::width);
    t.field("height", &UIWidget::height);
    t.field("pivot", &UIWidget::pivot);
    t.field("depth", &UIWidget::depth);
    t.field("color", &UIWidget::color);
    t.field("alpha", &UIWidget::alpha);
    t.field("raycastTarget", &UIWidget::raycastTarget);
    t.readonly("isPressed", &UIWidget::IsPressed);
}

// The pivot is the local origin: a 100 by 100 widget with pivot (0.5, 0.5) starts at (-50, -50).
Rect UIWidget::localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

// The upright box around the corners; for a rotated widget it is larger than the widget itself.
Rect UIWidget::BoundsOf(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void UIWidget::OnDisable() {
    // A hidden control lets go of its touches, so no press stays stuck on it.
    if (Engine* e = Engine::TryGet()) {
        if (auto* ui = e->GetSystem<UISystem>()) ui->ReleaseWidget(*this);
    }
}

UIWidget::BlockChange UIWidget::RefreshBlock(const Matrix4x4& toPixels, float alpha, float ppu) {
    FillKey key;
    key.toPixels = toPixels;
    key.alpha = alpha;
    key.pixelsPerUnit = ppu;
    key.width = width;
    key.height = height;
    key.pivot = pivot;
    key.color = color;
    // 16 matrix floats, 4 single ones, 2 for the pivot and 4 for the colour: with no padding,
    // memcmp sees values only. A new field must keep this true and be copied into key above.
    static_assert(sizeof(FillKey) == 26 * sizeof(float));
    // Both are asked every time: the subclass' answer also updates what it remembers.
    const bool stateChanged = FillStateChanged();
    const bool keyChanged = std::memcmp(&key, &fillKey_, sizeof key) != 0;
    if (blockFilled_ && !stateChanged && !keyChanged) return BlockChange::None;
    fillKey_ = key;
    // Filled aside, so that the old geometry in block_ survives for the comparison.
    spare_.Clear();
    UIDrawContext context(spare_, toPixels, alpha, ppu);
    OnFill(context);
    const bool wasFilled = blockFilled_;
    blockFilled_ = true;
    std::swap(block_, spare_);
    // After the swap spare_ holds the previous geometry. A first fill has nothing to compare with
    // and counts as a new shape.
    if (!wasFilled || !block_.SameShape(spare_)) return BlockChange::Shape;
    // A widget that refills every frame still reports None while its vertices stay the same.
    return block_.SameVertices(spare_) ? BlockChange::None : BlockChange::Vertices;
}
