/*
 * Builds the light-space box that a shadow map covers. FitRegion clips the camera's view volume to
 * the height slab of the receivers, turns the resulting points into light space and boxes them;
 * Widen then snaps that box to texels and sets the matrix. AddCasters collects the items reaching
 * into the box and may pull its near plane towards the sun. Fit runs these steps in order, and a
 * view that could not be fitted comes back with valid false and no casters.
 */
#include "platform/render/ShadowFit.h"

#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace {
struct Slab {
    float low, high;
    bool Inside(Vector3 p) const { return p.y >= low && p.y <= high; }
};

// Corners of the view volume, near ones first, the far ones pulled in to
// kMaxDistance for perspective views.
std::vector<Vector3> ViewCorners(const RenderCamera& camera, float aspect) {
    RenderCamera clipped = camera;
    if (!camera.orthographic) clipped.farClip = std::min(camera.farClip, ShadowFit::kMaxDistance);
    const Matrix4x4 clipToWorld = (clipped.ProjectionMatrix(aspect) * clipped.worldToCamera).inverse();
    std::vector<Vector3> corners;
    // The loop order fixes the numbering that kEdges in SlabPoints relies on: x adds 1, y adds 2,
    // z adds 4, so corner 5 is (1, -1, 1).
    for (float z : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) corners.push_back(clipToWorld.MultiplyPoint({x, y, z}));
    return corners;
}

// Vertices of (view volume ∩ slab): corners inside, and every edge's
// crossings of the slab's two planes.
std::vector<Vector3> SlabPoints(const std::vector<Vector3>& c, Slab slab) {
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<Vector3> points;
    for (const Vector3& p : c)
        if (slab.Inside(p)) points.push_back(p);
    for (const auto& e : kEdges) {
        const Vector3 a = c[e[0]], b = c[e[1]];
        // A level edge would divide by almost zero; if it lies inside the slab, its two corners
        // are already in the list.
        if (std::fabs(b.y - a.y) < 1e-6f) continue;
        for (float plane : {slab.low, slab.high}) {
            // For an edge from y = 10 down to y = -5 and a plane at y = 1, t is -9 / -15 = 0.6, so
            // the crossing is on the edge.
            const float t = (plane - a.y) / (b.y - a.y);
            if (t >= 0 && t <= 1) points.push_back(Vector3::LerpUnclamped(a, b, t));
        }
    }
    return points;
}

Matrix4x4 WorldToLight(Vector3 sunDirection) {
    // The up vector must not be parallel to the view direction, so a nearly vertical sun uses
    // forward instead.
    const Vector3 up = std::fabs(sunDirection.normalized().y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Quaternion rotation = Quaternion::LookRotation(sunDirection, up);
    // A pure rotation: light space shares the world's origin, and its z grows along the sun's
    // direction.
    return Matrix4x4::Rotate(Quaternion::Inverse(rotation));
}

// With step 0.5, 2.3 snaps down to 2.0 and up to 2.5.
float Snap(float value, float step, bool up) { return (up ? std::ceil(value / step) : std::floor(value / step)) * step; }
}  // namespace

bool ShadowView::Covers(const ShadowView& other) const {
    if (!valid || !other.valid) return false;
    // A cosine of 0.99999 allows the sun to turn by about a quarter of a degree before the fit
    // counts as outdated.
    if (Vector3::Dot(sunDirection.normalized(), other.sunDirection.normalized()) < 0.99999f) return false;
    return lightRect.xMin() <= other.lightRect.xMin() && lightRect.yMin() <= other.lightRect.yMin() &&
           lightRect.xMax() >= other.lightRect.xMax() && lightRect.yMax() >= other.lightRect.yMax() &&
           zNear <= other.zNear && zFar >= other.zFar;
}

void ShadowView::UpdateMatrix() {
    const Rect& r = lightRect;
    worldToShadowClip = Matrix4x4::Ortho(r.xMin(), r.xMax(), r.yMin(), r.yMax(), zNear, zFar) * worldToLight;
}

bool ShadowFit::CastsShadow(const RenderItem& item, uint32_t cullingMask) {
    return item.castShadows && RenderQueue::Drawable(item) && RenderQueue::InLayerMask(item.layer, cullingMask) &&
           item.material->castShadows && !item.material->IsTransparent();
}

ShadowView ShadowFit::FitRegion(const RenderCamera& camera, float aspect, Vector3 sunDirection,
                                const Bounds& receivers, int resolution) {
    ShadowView view;
    if (sunDirection.sqrMagnitude() < 1e-8f || receivers.size().sqrMagnitude() <= 0 || resolution <= 0) return view;
    // The padding gives a flat floor some thickness: receivers all at y = 0 yield a slab from
    // -0.05 to 0.05.
    const Slab slab{receivers.min().y - 0.05f, receivers.max().y + 0.05f};
    const std::vector<Vector3> points = SlabPoints(ViewCorners(camera, aspect), slab);
    // The camera sees nothing of the slab, for instance when it looks at the sky.
    if (points.empty()) return view;

    view.sunDirection = sunDirection;
    view.worldToLight = WorldToLight(sunDirection);
    Vector3 lo = view.worldToLight.MultiplyPoint3x4(points[0]), hi = lo;
    for (const Vector3& p : points) {
        const Vector3 l = view.worldToLight.MultiplyPoint3x4(p);
        lo = Vector3::Min(lo, l);
        hi = Vector3::Max(hi, l);
    }
    view.lightRect = Rect(lo.x - kMargin, lo.y - kMargin, hi.x - lo.x + 2 * kMargin, hi.y - lo.y + 2 * kMargin);
    view.zNear = lo.z - kMargin;
    view.zFar = hi.z + kMargin;
    view.valid = true;
    // No slack here; the call is for the texel snapping and the matrix, which is not set before
    // this point.
    return Widen(view, 0, resolution);
}

ShadowView ShadowFit::Widen(const ShadowView& view, float slack, int resolution) {
    ShadowView wide = view;
    const Rect& r = view.lightRect;
    // The longer side sets the growth for both axes and for depth: a 20 x 10 rectangle with slack
    // 0.2 gains 4 on every side, and at 1024 texels the step is 28 / 1024.
    const float grow = std::max(r.width, r.height) * slack;
    // Whole texels, so the shadow edges do not crawl as the camera glides.
    const float texel = (std::max(r.width, r.height) + 2 * grow) / static_cast<float>(std::max(resolution, 1));
    const float step = std::max(texel, 1e-4f);
    // Low edges snap down and high edges up, so rounding does not cut into the area asked for.
    wide.lightRect = Rect(Snap(r.xMin() - grow, step, false), Snap(r.yMin() - grow, step, false), 0, 0);
    wide.lightRect.width = Snap(r.xMax() + grow, step, true) - wide.lightRect.x;
    wide.lightRect.height = Snap(r.yMax() + grow, step, true) - wide.lightRect.y;
    wide.zNear = view.zNear - grow;
    wide.zFar = view.zFar + grow;
    wide.UpdateMatrix();
    return wide;
}

Bounds ShadowFit::LightBounds(const ShadowView& view, const RenderItem& item) {
    const Bounds world = Frustum::TransformBounds(item.mesh->bounds(), item.model);
    // A box around a turned box: it may be larger than the mesh's true extent, but still encloses
    // it.
    return Frustum::TransformBounds(world, view.worldToLight);
}

bool ShadowFit::Reaches(const ShadowView& view, const Bounds& light) {
    const Rect& r = view.lightRect;
    // The near plane is left out on purpose of the test: an item between the sun and the box still
    // throws its shadow into it, and callers lower zNear to take it in.
    return light.max().x >= r.xMin() && light.min().x <= r.xMax() && light.max().y >= r.yMin() &&
           light.min().y <= r.yMax() && light.min().z <= view.zFar;
}

void ShadowFit::AddCasters(ShadowView& view, std::span<const RenderItem> items, uint32_t cullingMask) {
    for (const RenderItem& item : items) {
        if (!CastsShadow(item, cullingMask)) continue;
        const Bounds light = LightBounds(view, item);
        if (!Reaches(view, light)) continue;
        view.zNear = std::min(view.zNear, light.min().z - 0.1f);
        view.casters.push_back(&item);
    }
    // Needed after the loop, since zNear may have dropped.
    view.UpdateMatrix();
}

ShadowView ShadowFit::Fit(const RenderCamera& camera, float aspect, Vector3 sunDirection, const Bounds& receivers,
                          std::span<const RenderItem> items, int resolution) {
    ShadowView view = FitRegion(camera, aspect, sunDirection, receivers, resolution);
    if (view.valid) AddCasters(view, items, camera.cullingMask);
    return view;
}
