/*
 * Decides how much of the shadow map must be redrawn for a camera. Prepare refits the box when it
 * no longer covers what is needed, splits the casters into still and moving, and compares a
 * signature of the still ones with the last one drawn. The resulting pass asks for a full static
 * redraw or only for patches to restore, plus the moving casters. The rectangles those cover are
 * kept in dirty_ and become the next pass's restore list, so the renderer has to carry out each
 * pass it is given.
 */
#include "platform/render/ShadowCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Mesh.h"

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Changes when anything about a still caster changes that moves its shadow.
uint64_t CasterHash(const RenderItem& item) {
    uint64_t h = Mix(item.mesh->id(), item.mesh->revision());
    h = Mix(h, static_cast<uint64_t>(item.submesh));
    for (float f : item.model.m) {
        uint32_t bits;
        // Hashes the float's bit pattern, so even a tiny change of the matrix counts.
        std::memcpy(&bits, &f, sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

TexelRect Union(const TexelRect& a, const TexelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

std::vector<TexelRect> TexelRect::Merged(std::vector<TexelRect> rects) {
    std::erase_if(rects, [](const TexelRect& r) { return r.empty(); });
    // Starts over after each join, because the grown rectangle may now overlap one already passed.
    // Along x, with [0,4), [6,10) and [3,7), the first and third join into [0,7), which then meets
    // [6,10) and gives [0,10).
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (!rects[i].Overlaps(rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
    return rects;
}

void ShadowCache::Refit(const ShadowView& needed, int resolution) {
    view_ = ShadowFit::Widen(needed, kSlack, resolution);
    resolution_ = resolution;
    // The remembered texels belong to the old fit and mean nothing in the new one.
    staticSignature_ = 0;
    dirty_.clear();
}

TexelRect ShadowCache::ToTexels(const Bounds& light) const {
    const Rect& r = view_.lightRect;
    const float sx = resolution_ / r.width, sy = resolution_ / r.height;
    // Two texels of room: the filtered comparison reads neighbours.
    auto clampX = [&](float v) { return std::clamp(static_cast<int>(v), 0, resolution_); };
    // With 1000 texels over a width of 10, a box from 2 to 3 past the left edge covers texels 200
    // to 300, widened to 198 and 302.
    return {clampX(std::floor((light.min().x - r.xMin()) * sx) - 2), clampX(std::floor((light.min().y - r.yMin()) * sy) - 2),
            clampX(std::ceil((light.max().x - r.xMin()) * sx) + 2), clampX(std::ceil((light.max().y - r.yMin()) * sy) + 2)};
}

const ShadowView* ShadowCache::Prepare(const ShadowView& needed, bool secondary, std::span<const RenderItem> items,
                                       uint32_t cullingMask, int resolution, ShadowPass& pass) {
    pass = ShadowPass();
    if (frameReady_ && resolution_ == resolution && (secondary || view_.Covers(needed))) return &view_;
    bool refit = !view_.valid || resolution_ != resolution || !view_.Covers(needed);
    if (refit) Refit(needed, resolution);

    std::vector<const RenderItem*> still, moving;
    std::vector<Bounds> movingBounds;
    float lowest = view_.zNear;
    uint64_t signature = 0;
    for (const RenderItem& item : items) {
        if (!ShadowFit::CastsShadow(item, cullingMask)) continue;
        const Bounds light = ShadowFit::LightBounds(view_, item);
        if (!ShadowFit::Reaches(view_, light)) continue;
        lowest = std::min(lowest, light.min().z);
        if (item.dynamic) {
            moving.push_back(&item);
            movingBounds.push_back(light);
        } else {
            still.push_back(&item);
            signature += CasterHash(item);  // a sum: the order of the items does not matter
        }
    }
    signature = Mix(signature, still.size());
    // Reaches does not test the near side, so a caster may lie in front of the box. Moving zNear
    // changes the matrix and thus the stored depths, hence the forced redraw.
    if (lowest < view_.zNear) {
        // Something rose above the box: make room well beyond it.
        view_.zNear = lowest - 2.0f;
        view_.UpdateMatrix();
        refit = true;
    }
    if (refit || signature != staticSignature_) {
        pass.drawStatic = true;
        pass.staticCasters = still;
        staticSignature_ = signature;
        dirty_.clear();
    }
    // Empty after a static redraw, which replaces the whole map anyway.
    pass.restore = std::move(dirty_);
    for (const Bounds& b : movingBounds) pass.dynamicAreas.push_back(ToTexels(b));
    pass.dynamicAreas = TexelRect::Merged(std::move(pass.dynamicAreas));
    pass.dynamicCasters = std::move(moving);
    dirty_ = pass.dynamicAreas;
    view_.casters = still;
    view_.casters.insert(view_.casters.end(), pass.dynamicCasters.begin(), pass.dynamicCasters.end());
    frameReady_ = true;
    return &view_;
}
