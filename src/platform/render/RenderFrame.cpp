/*
 * Supplies the calculations behind the per-frame data passed to a renderer: camera projection,
 * pixel viewport and pose, and the batching of interface quads. Camera results are worked out
 * afresh from the fields on each call, while the draw list keeps its vertices, indices and
 * commands consistent as quads are appended.
 */
#include "platform/render/RenderFrame.h"

#include <cmath>

Matrix4x4 RenderCamera::ProjectionMatrix(float aspect) const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect, nearClip, farClip);
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Rect RenderCamera::PixelViewport(int targetWidth, int targetHeight) const {
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport.xMax(), 0.0f, 1.0f), y1 = std::clamp(viewport.yMax(), 0.0f, 1.0f);
    // Edges are rounded, not sizes, so neighbouring viewports meet exactly. On a width of 101, two
    // halves become 0 to 51 and 51 to 101.
    const float px0 = std::round(x0 * targetWidth), py0 = std::round(y0 * targetHeight);
    const float px1 = std::round(x1 * targetWidth), py1 = std::round(y1 * targetHeight);
    return {px0, py0, std::max(0.0f, px1 - px0), std::max(0.0f, py1 - py0)};
}

Vector3 RenderCamera::Position() const { return worldToCamera.inverse().GetPosition(); }

Vector3 RenderCamera::Forward() const {
    return worldToCamera.inverse().MultiplyVector(Vector3::forward()).normalized();
}

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UIDrawList::AddQuad(const Rect& rect, const Rect& uv, Color color, const Texture* texture, const Rect& clip) {
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color});
    vertices.push_back({{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color});
    vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color});
    vertices.push_back({{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color});
    // Only the last command is considered, which preserves drawing order: textures A, B, A need
    // three commands. The index check stops a join if other indices were appended in between.
    const bool joins = !commands.empty() && commands.back().texture == texture && commands.back().clip == clip &&
                       commands.back().firstIndex + commands.back().indexCount == indices.size();
    if (!joins) commands.push_back({texture, clip, static_cast<uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    commands.back().indexCount += 6;
}

bool UIDrawList::InRange() const {
    for (const UIDrawCommand& c : commands)
        if (static_cast<size_t>(c.firstIndex) + c.indexCount > indices.size()) return false;
    for (uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}
