/*
 * Turns drags and wheel steps into one clamped offset and moves the content by it. Start() records
 * where the content rests and hooks up the drag listeners; after that, both inputs go through
 * ScrollBy(), which limits the offset and lets Apply() place the content.
 */
#include "menu/MenuScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(MenuScrollView);

void MenuScrollView::Reflect(TypeBuilder<MenuScrollView>& t) {
    t.field("content", &MenuScrollView::content);
    t.field("wheelStep", &MenuScrollView::wheelStep);
    t.readonly("offset", &MenuScrollView::offset);
    t.op("ResetPosition", &MenuScrollView::ResetPosition);
    t.op("ScrollBy", &MenuScrollView::ScrollBy);
}

void MenuScrollView::Start() {
    if (!content) return;
    // This resting position is the zero point of every later move, so it has to be taken before
    // started_ lets Apply() run.
    top_ = content->transform()->localPosition();
    started_ = true;
    ListenToDrags(*gameObject());
    // Buttons get their own listener here once; those created after Start() are not hooked up.
    for (UIButton* button : content->GetComponentsInChildren<UIButton>(true)) ListenToDrags(*button->gameObject());
}

void MenuScrollView::ListenToDrags(GameObject& object) {
    // The handler holds a Ref and checks it on each drag, since the listeners sit on other objects
    // too. Assigning onDrag replaces a handler set before.
    Ref<MenuScrollView> self(this);
    UIEventListener::Get(object).onDrag = [self](GameObject*, Vector2 pixels) {
        MenuScrollView* view = self.get();
        if (!view) return;
        const UIRoot* root = view->GetComponentInParent<UIRoot>();
        // Drags arrive in screen pixels and are divided into virtual ones: 30 pixels at 1.5 per
        // unit scroll by 20.
        const float ppu = root ? root->PixelsPerUnit() : 1.0f;
        // Dragging up shows what lies below.
        view->ScrollBy(pixels.y / (ppu > 0 ? ppu : 1.0f));
    };
}

float MenuScrollView::MaxOffset() const {
    const UIWidget* frame = GetComponent<UIWidget>();
    const UIGrid* grid = content ? content->GetComponent<UIGrid>() : nullptr;
    if (!frame || !grid) return 0;
    // Only active children count, so hiding items shortens the list at the next scroll.
    int items = 0;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        items += content->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    // Without a line limit all items share one row. The division rounds up: 7 items at 3 per line
    // make 3 rows, and with cells 200 high in a frame of 450 the limit is 150.
    const int perLine = grid->maxPerLine > 0 ? grid->maxPerLine : items;
    const int rows = perLine > 0 ? (items + perLine - 1) / perLine : 0;
    // The floor of 0 covers lists shorter than the frame and keeps the bounds of the clamp in
    // ScrollBy() in order.
    return std::max(0.0f, static_cast<float>(rows) * grid->cellHeight - frame->height);
}

void MenuScrollView::ScrollBy(float amount) {
    offset_ = std::clamp(offset_ + amount, 0.0f, MaxOffset());
    Apply();
}

void MenuScrollView::ResetPosition() {
    offset_ = 0;
    Apply();
}

void MenuScrollView::Apply() {
    // Before Start() top_ holds no resting position, so the content is left where it is.
    if (!started_ || !content) return;
    content->transform()->SetLocalPosition(top_ + Vector3(0, offset_, 0));
}

void MenuScrollView::Update() {
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel == 0) return;
    const UIWidget* frame = GetComponent<UIWidget>();
    // The wheel counts only while the pointer is over the frame; a reading of -0.1 then scrolls by
    // 120 with the default wheelStep.
    if (!frame || !frame->screenRect().Contains(Input::mousePosition())) return;
    // The wheel reads 0.1 per step; away from the player scrolls back up.
    ScrollBy(-wheel * 10.0f * wheelStep);
}
