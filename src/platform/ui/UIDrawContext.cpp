#include "platform/ui/UIDrawContext.h"

Vector2 UIDrawContext::ToPixels(Vector2 local) const {
    Vector3 p = toPixels_.MultiplyPoint3x4({local.x, local.y, 0});
    return {p.x, p.y};
}

void UIDrawContext::Quad(Vector2 localMin, Vector2 localMax, const Rect& uv, Color color, const Texture* texture) {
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
    if (color.a <= 0.001f) return;
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    list_.vertices.push_back({c[0], {uv.x, uv.y}, color});
    list_.vertices.push_back({c[1], {uv.xMax(), uv.y}, color});
    list_.vertices.push_back({c[2], {uv.xMax(), uv.yMax()}, color});
    list_.vertices.push_back({c[3], {uv.x, uv.yMax()}, color});
    const auto first = static_cast<uint32_t>(list_.indices.size());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
    // Joins the previous command when nothing but the geometry differs.
    if (!list_.commands.empty()) {
        UIDrawCommand& last = list_.commands.back();
        if (last.texture == texture && last.clip == clip_ && last.firstIndex + last.indexCount == first) {
            last.indexCount += 6;
            return;
        }
    }
    list_.commands.push_back({texture, clip_, first, 6});
}
