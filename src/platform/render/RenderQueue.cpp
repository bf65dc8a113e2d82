/*
 * Turns one camera's item list into two sorted draw lists. Build drops items that cannot be drawn,
 * are masked out or whose world box misses the frustum, then files each survivor by its material's
 * queue and sorts both lists at the end. The lists hold pointers into the caller's span, so the
 * items must stay in place for as long as the lists are read.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace {
// Queues from here up are blended and sorted back to front.
constexpr int kFirstTransparentQueue = 2500;

// Explicit order (queue, then sortOrder) outranks grouping by shader, material address and mesh
// id. The address order may differ between runs.
bool OpaqueOrder(const QueuedItem& a, const QueuedItem& b) {
    const Material& ma = *a.item->material;
    const Material& mb = *b.item->material;
    if (ma.EffectiveRenderQueue() != mb.EffectiveRenderQueue())
        return ma.EffectiveRenderQueue() < mb.EffectiveRenderQueue();
    if (ma.sortOrder != mb.sortOrder) return ma.sortOrder < mb.sortOrder;
    if (ma.shader != mb.shader) return ma.shader < mb.shader;
    if (&ma != &mb) return &ma < &mb;
    return a.item->mesh->id() < b.item->mesh->id();
}

bool TransparentOrder(const QueuedItem& a, const QueuedItem& b) {
    const Material& ma = *a.item->material;
    const Material& mb = *b.item->material;
    if (ma.EffectiveRenderQueue() != mb.EffectiveRenderQueue())
        return ma.EffectiveRenderQueue() < mb.EffectiveRenderQueue();
    if (ma.sortOrder != mb.sortOrder) return ma.sortOrder < mb.sortOrder;
    // At equal queue and sortOrder, an item at depth 9 is drawn before one at depth 4.
    return a.viewDepth > b.viewDepth;
}

void Encapsulate(Bounds& all, const Bounds& box, bool first) {
    if (first) {
        all = box;
        return;
    }
    all.Encapsulate(box.min());
    all.Encapsulate(box.max());
}
}  // namespace

bool RenderQueue::Drawable(const RenderItem& item) {
    if (!item.mesh || !item.material) return false;
    // Checked before GetTriangles, which gets an index within the mesh's range.
    if (item.submesh < 0 || item.submesh >= item.mesh->subMeshCount()) return false;
    return !item.mesh->GetTriangles(item.submesh).empty();
}

bool RenderQueue::InLayerMask(uint32_t layer, uint32_t cullingMask) {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

void RenderQueue::Build(const RenderCamera& camera, std::span<const RenderItem> items, float aspect) {
    opaque_.clear();
    transparent_.clear();
    visibleBounds_ = Bounds();
    const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix(aspect) * camera.worldToCamera);
    for (const RenderItem& item : items) {
        if (!Drawable(item) || !InLayerMask(item.layer, camera.cullingMask)) continue;
        QueuedItem queued{&item, Frustum::TransformBounds(item.mesh->bounds(), item.model), 0};
        if (!frustum.Intersects(queued.worldBounds)) continue;
        queued.viewDepth = camera.worldToCamera.MultiplyPoint3x4(queued.worldBounds.center).z;
        // Must run before the push_back: anyVisible() is still false for the first item, so its
        // box replaces the default bounds instead of being joined with them.
        Encapsulate(visibleBounds_, queued.worldBounds, !anyVisible());
        bool transparent = item.material->EffectiveRenderQueue() >= kFirstTransparentQueue;
        (transparent ? transparent_ : opaque_).push_back(queued);
    }
    // Stable, so items that compare equal keep their submission order.
    std::stable_sort(opaque_.begin(), opaque_.end(), OpaqueOrder);
    std::stable_sort(transparent_.begin(), transparent_.end(), TransparentOrder);
}
