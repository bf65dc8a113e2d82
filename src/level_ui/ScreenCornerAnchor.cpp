/*
 * Recomputes the local position from the root's virtual size at start and after every frame's
 * updates.
 */
#include "level_ui/ScreenCornerAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIRoot.h"

REGISTER_COMPONENT(ScreenCornerAnchor);

void ScreenCornerAnchor::Reflect(TypeBuilder<ScreenCornerAnchor>& t) {
    t.field("side", &ScreenCornerAnchor::side);
    t.field("offset", &ScreenCornerAnchor::offset);
}

Vector3 ScreenCornerAnchor::PositionFor(Vector2 size) const {
    // The offset is added as it is, not mirrored: side 1 on 1000 pixels needs -50 to end at 450.
    return {side.x * size.x * 0.5f + offset.x, side.y * size.y * 0.5f + offset.y, 0};
}

void ScreenCornerAnchor::Place() {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    Vector3 p = PositionFor(root->VirtualSize());
    // Depth stays as the scene set it.
    p.z = transform()->localPosition().z;
    transform()->SetLocalPosition(p);
}
