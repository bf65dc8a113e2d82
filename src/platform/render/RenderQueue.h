// What one camera draws and in which order: the items that pass the layer
// mask and the view volume, opaque ones grouped by state (fewer switches),
// transparent ones from far to near. Shared by every renderer so the
// headless one counts exactly what the GPU one draws.
#pragma once
#include <span>
#include <vector>

#include "platform/render/RenderFrame.h"

struct QueuedItem {
    const RenderItem* item = nullptr;
    Bounds worldBounds;
    float viewDepth = 0;  // distance along the camera's view direction
};

class RenderQueue {
public:
    void Build(const RenderCamera& camera, std::span<const RenderItem> items, float aspect);

    const std::vector<QueuedItem>& opaque() const { return opaque_; }
    const std::vector<QueuedItem>& transparent() const { return transparent_; }
    size_t visibleCount() const { return opaque_.size() + transparent_.size(); }
    // Union of the visible items' world boxes (empty bounds when nothing shows).
    const Bounds& visibleBounds() const { return visibleBounds_; }
    bool anyVisible() const { return visibleCount() > 0; }

    // A mesh, a material and a non-empty submesh: everything a draw needs.
    static bool Drawable(const RenderItem& item);
    static bool InLayerMask(uint32_t layer, uint32_t cullingMask);

private:
    std::vector<QueuedItem> opaque_, transparent_;
    Bounds visibleBounds_;
};
