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
