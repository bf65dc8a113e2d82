// Places the sun's shadow map: an orthographic box along the light that
// covers what a camera sees of the scene's height range (the slab between
// the lowest and highest visible surface), so the map's texels go where the
// player looks. Casters are the items whose boxes reach into it.
#pragma once
#include <span>
#include <vector>

#include "platform/render/RenderFrame.h"

struct ShadowView {
    bool valid = false;
    Vector3 sunDirection;
    Matrix4x4 worldToLight;
    Matrix4x4 worldToShadowClip;  // light space to clip, times worldToLight
    Rect lightRect;               // covered area in light space (x, y)
    float zNear = 0, zFar = 0;    // covered depth in light space
    std::vector<const RenderItem*> casters;

    // True when this box already covers everything `other` needs (same sun).
    bool Covers(const ShadowView& other) const;
    // Recomputes worldToShadowClip after the box changed.
    void UpdateMatrix();
};

class ShadowFit {
public:
    // Perspective views stop casting shadows this far from the camera.
    static constexpr float kMaxDistance = 45.0f;
    // Room around the view, so shadows of casters just outside still fall in.
    static constexpr float kMargin = 1.0f;

    static ShadowView Fit(const RenderCamera& camera, float aspect, Vector3 sunDirection, const Bounds& receivers,
                          std::span<const RenderItem> items, int resolution);
    // Only the box, without casters: what a view needs covered.
    static ShadowView FitRegion(const RenderCamera& camera, float aspect, Vector3 sunDirection,
                                const Bounds& receivers, int resolution);
    // The same box grown by `slack` of its size on every side, snapped to
    // whole texels again, so a camera can glide a while before it leaves it.
    static ShadowView Widen(const ShadowView& view, float slack, int resolution);
    // Appends the items whose boxes reach into the view; lowers zNear so
    // every one of them fits.
    static void AddCasters(ShadowView& view, std::span<const RenderItem> items, uint32_t cullingMask);
    // An item's box in light space.
    static Bounds LightBounds(const ShadowView& view, const RenderItem& item);
    // Whether a light-space box overlaps the view's rectangle and lies before its far plane.
    static bool Reaches(const ShadowView& view, const Bounds& light);

    // Items that may throw a shadow at all.
    static bool CastsShadow(const RenderItem& item, uint32_t cullingMask);
};
