/*
 * Recomputes the widget's size and place each LateUpdate from the forks camera's viewport, so a
 * change of screen shape is followed at once.
 */
#include "level_ui/MirrorOverlayFrame.h"

#include "forklift/ForksCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(MirrorOverlayFrame);

void MirrorOverlayFrame::Reflect(TypeBuilder<MirrorOverlayFrame>& t) { t.field("border", &MirrorOverlayFrame::border); }

void MirrorOverlayFrame::LateUpdate() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    UIWidget* frame = GetComponent<UIWidget>();
    // The height is the divisor of the fallback aspect below, so zero must stop here.
    if (!root || !frame || Screen::height() <= 0) return;
    const Camera* main = Camera::main();
    const float aspect = main ? main->aspect() : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const Rect view = ForksCamera::ViewportFor(aspect);
    const Vector2 size = root->VirtualSize();
    frame->width = view.width * size.x + 2 * border;
    frame->height = view.height * size.y + 2 * border;
    // Viewport fractions start at a corner, local positions at the middle, hence the -0.5: x 0.7
    // and width 0.2 on 1000 pixels give 300.
    const Vector3 centre{(view.x + view.width * 0.5f - 0.5f) * size.x, (view.y + view.height * 0.5f - 0.5f) * size.y, 0};
    transform()->SetLocalPosition(centre);
}
