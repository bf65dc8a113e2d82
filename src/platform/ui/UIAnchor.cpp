/*
 * Places an object against a target's rectangle in screen pixels. TargetPixels finds that
 * rectangle; Apply pushes its edges out by the offsets, converts the result to the parent's space,
 * and writes the widget's size and the transform's position. When the target can't be seen, both
 * stay as they were.
 */
#include "platform/ui/UIAnchor.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

REGISTER_COMPONENT(UIAnchor);

void UIAnchor::Reflect(TypeBuilder<UIAnchor>& t) {
    t.field("target", &UIAnchor::target);
    t.field("leftOffset", &UIAnchor::leftOffset);
    t.field("bottomOffset", &UIAnchor::bottomOffset);
    t.field("rightOffset", &UIAnchor::rightOffset);
    t.field("topOffset", &UIAnchor::topOffset);
}

UIAnchor* UIAnchor::Set(GameObject& go, GameObject* target, float left, float bottom, float right, float top) {
    UIAnchor* a = go.GetComponent<UIAnchor>();
    if (!a) a = go.AddComponent<UIAnchor>();
    a->target = target;
    a->leftOffset = left;
    a->bottomOffset = bottom;
    a->rightOffset = right;
    a->topOffset = top;
    // Without a root above it the object is only set up here, not placed.
    if (UIRoot* root = go.GetComponentInParent<UIRoot>()) a->Apply(UI::RootToPixels(*root), root->PixelsPerUnit());
    return a;
}

bool UIAnchor::TargetPixels(Rect& out) const {
    GameObject* t = target.get();
    // A target that was destroyed is not the screen: the widget stays put.
    if (!t && target.handle()) return false;
    if (!t) {
        out = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        return true;
    }
    UIWidget* w = t->GetComponent<UIWidget>();
    UIRoot* root = t->GetComponentInParent<UIRoot>();
    if (w && root) {
        const Matrix4x4 m = UI::RootToPixels(*root) * t->transform()->localToWorldMatrix();
        const Rect r = w->localRect();
        const Vector3 a = m.MultiplyPoint3x4({r.x, r.y, 0});
        const Vector3 b = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
        // The minimum and the absolute differences keep the rectangle upright when a negative
        // scale swaps the corners.
        out = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        return true;
    }
    std::optional<Vector3> screen = UI::WorldToScreenPoint(t->transform()->position());
    // A depth of zero or less is at or behind the camera, where the screen point means nothing.
    if (!screen || screen->z <= 0) return false;
    out = {screen->x, screen->y, 0, 0};
    return true;
}

void UIAnchor::Apply(const Matrix4x4& rootToPixels, float ppu) {
    Rect r;
    targetVisible_ = TargetPixels(r);
    if (!targetVisible_) return;
    // Offsets are virtual pixels, so they scale with the screen: edges 0 and 1920 with offsets 10
    // and -10 at 2 pixels per unit give 20 and 1900.
    const float x0 = r.x + leftOffset * ppu, x1 = r.xMax() + rightOffset * ppu;
    const float y0 = r.y + bottomOffset * ppu, y1 = r.yMax() + topOffset * ppu;
    Transform* self = transform();
    Transform* parent = self->parent();
    const Matrix4x4 parentToPixels = parent ? rootToPixels * parent->localToWorldMatrix() : rootToPixels;
    // Screen pixels per unit of the parent, its own scale included; at 2, the 1880 pixels above
    // become a width of 940.
    const float unit = parentToPixels.MultiplyVector({1, 0, 0}).magnitude();
    // A parent scaled to zero would mean dividing by zero below and inverting a matrix that has no
    // inverse.
    if (unit <= 0) return;
    UIWidget* w = GetComponent<UIWidget>();
    Vector2 pivot{0.5f, 0.5f};
    if (w) {
        w->width = (x1 - x0) / unit;
        w->height = (y1 - y0) / unit;
        pivot = w->pivot;
    }
    const Vector3 pixel{x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y, 0};
    Vector3 local = parentToPixels.inverse().MultiplyPoint3x4(pixel);
    // Depth is not the anchor's to set, so the object keeps its own.
    local.z = self->localPosition().z;
    self->SetLocalPosition(local);
}
