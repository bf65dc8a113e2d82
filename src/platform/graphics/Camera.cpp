/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * points between world, viewport and screen pixels. Enabled cameras put themselves in one shared
 * list, which main() and allCameras() search. The size of the target texture, or of the screen
 * when there is none, sets pixelRect() and through it the aspect ratio. Nothing is cached here, so
 * a changed field or target size shows in the next call.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("rect", &Camera::rect);
    t.field("depth", &Camera::depth);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("allowShadows", &Camera::allowShadows);
    t.field("targetTexture", &Camera::targetTexture);
    t.field("redrawEveryFrame", &Camera::redrawEveryFrame);
}

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    // The list is in order of enabling, so among several tagged cameras the one enabled earliest
    // wins.
    for (Camera* c : Registry()) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

Vector2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 size = TargetSize();
    // A rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 target starts at x 960 and is 960 by 1080, an
    // aspect of about 0.89.
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps a scaled object from stretching the view, so view z stays a distance in
    // world units.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the height: 5 at aspect 2 shows 10 units by 20.
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // Keeps the division finite for a point level with the camera. The z returned is the view
    // distance, negative behind the camera, so callers must check it before using x and y.
    float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        // Half the view's height at distance 1: 60 degrees gives 0.577, so at z 10 the top edge
        // lies 5.77 above the centre.
        float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
    }
    const Transform* tr = transform();
    return tr->position() + tr->rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    if (orthographic) {
        // Orthographic rays are parallel, so the pixel moves the origin and not the direction.
        return Ray(ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), transform()->forward());
    }
    Vector3 origin = transform()->position();
    return Ray(origin, ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - origin);
}
