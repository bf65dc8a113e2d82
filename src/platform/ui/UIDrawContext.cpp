/*
 * Turns a widget's rectangles into textured vertices for its draw block. Quad and PixelQuad differ
 * in whether the corners still have to go through the widget's transform; both end in Emit, which
 * multiplies in the inherited alpha and pairs corners with UVs by index.
 */
#include "platform/ui/UIDrawContext.h"

Vector2 UIDrawContext::ToPixels(Vector2 local) const {
    Vector3 p = toPixels_.MultiplyPoint3x4({local.x, local.y, 0});
    return {p.x, p.y};
}

void UIDrawContext::Quad(Vector2 localMin, Vector2 localMax, const Rect& uv, Color color, const Texture* texture) {
    // Min, max x, max, max y: Emit gives out UVs in this order, so PixelQuad lists its corners the
    // same way.
    const Vector2 corners[4] = {ToPixels(localMin), ToPixels({localMax.x, localMin.y}), ToPixels(localMax),
                                ToPixels({localMin.x, localMax.y})};
    Emit(corners, uv, color, texture);
}

void UIDrawContext::PixelQuad(const Rect& r, const Rect& uv, Color color, const Texture* texture) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    Emit(corners, uv, color, texture);
}

void UIDrawContext::Emit(const Vector2 (&c)[4], const Rect& uv, Color color, const Texture* texture) {
    color.a *= alpha_;
    // Tested after the multiplication, so an opaque colour in a faded-out widget adds no vertices
    // either.
    if (color.a <= 0.001f) return;
    const UIVertex quad[4] = {{c[0], {uv.x, uv.y}, color},
                              {c[1], {uv.xMax(), uv.y}, color},
                              {c[2], {uv.xMax(), uv.yMax()}, color},
                              {c[3], {uv.x, uv.yMax()}, color}};
    block_.AddQuad(quad, texture);
}
