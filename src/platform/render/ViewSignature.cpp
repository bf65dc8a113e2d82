/*
 * Folds the state behind a camera's picture into one 64-bit number. Of drops the items that are
 * not drawable, masked out or outside the frustum, hashes each remaining one with its mesh and
 * material, and mixes their sum with the camera and environment hashes. Texture contents enter
 * through the caller's version function.
 */
#include "platform/render/ViewSignature.h"

#include <cstring>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderTexture.h"

namespace {
struct Hash {
    uint64_t h = 0xcbf29ce484222325ull;
    Hash& Add(uint64_t v) {
        // The shifted copies of h make each step depend on the values before it, so two fields
        // that swap their values give another result.
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return *this;
    }
    Hash& Add(float f) {
        uint32_t bits;
        // The bits are hashed, not the value, so 0.0 and -0.0 count as different.
        std::memcpy(&bits, &f, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    Hash& Add(bool b) { return Add(static_cast<uint64_t>(b)); }
    // Going through 32 bits first keeps a negative number from being sign-extended: -1 is added as
    // 0xffffffff.
    Hash& Add(int i) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(i))); }
    Hash& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Hash& Add(Vector2 v) { return Add(v.x).Add(v.y); }
    Hash& Add(Vector3 v) { return Add(v.x).Add(v.y).Add(v.z); }
    Hash& Add(const Matrix4x4& m) {
        for (float f : m.m) Add(f);
        return *this;
    }
};

uint64_t MaterialHash(const Material& m, const ViewSignature::ContentVersion& version) {
    Hash h;
    h.Add(static_cast<int>(m.shader)).Add(m.color).Add(m.mainTextureOffset).Add(m.mainTextureScale);
    h.Add(m.emissionColor).Add(m.renderQueue).Add(m.sortOrder).Add(m.doubleSided).Add(m.castShadows);
    h.Add(m.receiveShadows);
    // The id tells a swapped texture, the version one whose contents changed; a material without a
    // texture adds neither.
    if (m.mainTexture) h.Add(m.mainTexture->id()).Add(version(*m.mainTexture));
    return h.h;
}

uint64_t ItemHash(const RenderItem& item, const ViewSignature::ContentVersion& version) {
    Hash h;
    h.Add(item.mesh->id()).Add(item.mesh->revision()).Add(item.submesh).Add(item.model);
    h.Add(uint64_t{item.layer}).Add(item.castShadows).Add(item.receiveShadows);
    return h.Add(MaterialHash(*item.material, version)).h;
}

uint64_t CameraHash(const RenderCamera& c) {
    Hash h;
    h.Add(c.worldToCamera).Add(c.orthographic).Add(c.orthographicSize).Add(c.fieldOfView);
    h.Add(c.nearClip).Add(c.farClip).Add(c.viewport.x).Add(c.viewport.y).Add(c.viewport.width);
    h.Add(c.viewport.height).Add(c.clearColor).Add(static_cast<int>(c.clearFlags)).Add(uint64_t{c.cullingMask});
    h.Add(c.shadows);
    if (c.target) h.Add(c.target->id()).Add(c.target->revision());
    return h.h;
}

uint64_t EnvironmentHash(const RenderEnvironment& e) {
    Hash h;
    h.Add(e.ambient).Add(e.ambientGround).Add(e.sunDirection).Add(e.sunColor).Add(e.sunIntensity);
    return h.Add(e.shadows).Add(e.shadowStrength).Add(e.qualityLevel).h;
}
}  // namespace

uint64_t ViewSignature::Of(const RenderCamera& camera, float aspect, std::span<const RenderItem> items,
                           const RenderEnvironment& environment, const ContentVersion& version) {
    const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix(aspect) * camera.worldToCamera);
    uint64_t seen = 0, count = 0;
    for (const RenderItem& item : items) {
        if (!RenderQueue::Drawable(item) || !RenderQueue::InLayerMask(item.layer, camera.cullingMask)) continue;
        if (!frustum.Intersects(Frustum::TransformBounds(item.mesh->bounds(), item.model))) continue;
        // With XOR two identical items would cancel out; in a sum both still count.
        seen += ItemHash(item, version);  // a sum: the order of the items does not matter
        ++count;
    }
    Hash h;
    return h.Add(CameraHash(camera)).Add(EnvironmentHash(environment)).Add(seen).Add(count).h;
}
