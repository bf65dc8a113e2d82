// Keeps the sun's shadow map from one frame to the next. Drawing every
// caster into a 2048 map each frame costs a software rasteriser more than
// the whole view, and almost nothing in a warehouse moves: the map is fitted
// with room to spare, the still casters are drawn only when they, the light
// or the fit change, and a copy of that state lets each frame put back the
// few texels the moving casters covered before drawing them where they are
// now. All cameras of a frame share the one map.
#pragma once
#include <span>
#include <vector>

#include "platform/render/ShadowFit.h"

// Texels of the map, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const TexelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool operator==(const TexelRect&) const = default;
    // Overlapping rectangles joined into their bounds until none overlap:
    // few copies, none of them much larger than what moved (the letters and
    // markers bob far apart from the forklift).
    static std::vector<TexelRect> Merged(std::vector<TexelRect> rects);
};

// What the renderer must do to the map before a camera samples it.
struct ShadowPass {
    bool drawStatic = false;  // clear, draw the still casters and keep a copy of the result
    std::vector<const RenderItem*> staticCasters;
    // Put back from the copy: where moving casters were drawn last time.
    std::vector<TexelRect> restore;
    std::vector<const RenderItem*> dynamicCasters;
    std::vector<TexelRect> dynamicAreas;  // where they go now
    bool any() const { return drawStatic || !restore.empty() || !dynamicCasters.empty(); }
};

class ShadowCache {
public:
    // A fit gets this share of its size as room on every side.
    static constexpr float kSlack = 0.2f;

    void BeginFrame() { frameReady_ = false; }
    // The map for a camera that needs `needed` covered; `secondary` views
    // (a small picture on the screen) take the frame's map as it is. Fills
    // `pass` with the work the map needs first (nothing when it is current).
    const ShadowView* Prepare(const ShadowView& needed, bool secondary, std::span<const RenderItem> items,
                              uint32_t cullingMask, int resolution, ShadowPass& pass);
    // Forget everything (the map's pixels are gone).
    void Reset() { *this = ShadowCache(); }

    const ShadowView& view() const { return view_; }

private:
    void Refit(const ShadowView& needed, int resolution);
    TexelRect ToTexels(const Bounds& light) const;

    ShadowView view_;
    int resolution_ = 0;
    uint64_t staticSignature_ = 0;
    std::vector<TexelRect> dirty_;  // texels the moving casters hold now
    bool frameReady_ = false;
};
