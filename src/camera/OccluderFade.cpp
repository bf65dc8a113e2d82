/*
 * Makes opaque meshes that stand between a camera and the forklift see-through, and solid again
 * once they no longer hide it. Each Update clears the hiding marks, tests segments from the view
 * to the forklift's box, marks or newly fades what they hit, and then moves the opacity of each
 * faded entry a step. An entry keeps the renderer's own materials beside transparent copies; only
 * the copies are altered, and the own ones are put back at the end. Objects passed to Keep are not
 * newly faded.
 */
#include "camera/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace {

// The part of the segment a→b inside the box, as a slab test.
bool SegmentHitsBox(Vector3 a, Vector3 b, Vector3 lo, Vector3 hi) {
    // `t0` to `t1` is the stretch of the segment inside all slabs so far. Going from 0 to 10 on x
    // past a box from 4 to 6 leaves 0.4 to 0.6; if y then allows only 0.7 to 0.9, the start passes
    // the end and the segment misses.
    float t0 = 0, t1 = 1;
    const float from[3] = {a.x, a.y, a.z}, d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // Along this axis the segment hardly moves, so dividing would blow up; it is enough that
        // its start lies between the two faces.
        if (std::fabs(d[i]) < 1e-6f) {
            if (from[i] < mins[i] || from[i] > maxs[i]) return false;
            continue;
        }
        float n = (mins[i] - from[i]) / d[i], f = (maxs[i] - from[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

const Mesh* MeshOf(const MeshRenderer& r) {
    auto* filter = r.GetComponent<MeshFilter>();
    return filter && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
}

// Turns the mesh box's eight corners into world space and encloses them, each bit of `i` choosing
// the low or high side of one axis. Gives false, leaving `out` alone, for a renderer without a
// mesh.
bool WorldBounds(const MeshRenderer& r, Bounds& out) {
    const Mesh* mesh = MeshOf(r);
    if (!mesh) return false;
    const Matrix4x4& m = r.transform()->localToWorldMatrix();
    const Vector3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
    for (int i = 0; i < 8; ++i) {
        Vector3 p = m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        // The first corner starts the box, so the world origin is not drawn into it.
        if (i == 0) out = Bounds(p, Vector3::zero());
        else out.Encapsulate(p);
    }
    return true;
}

// Only plain opaque surfaces fade; glows, markers and what is already
// see-through keep their look.
bool Fadeable(const MeshRenderer& r) {
    // Refusing an empty list also lets Restore read the first copy without a check.
    if (r.sharedMaterials().empty()) return false;
    for (const MaterialRef& m : r.sharedMaterials()) {
        if (!m || m->IsTransparent()) return false;
        if (m->shader != ShaderKind::Lit && m->shader != ShaderKind::Unlit && m->shader != ShaderKind::Emissive)
            return false;
    }
    return true;
}

}  // namespace

void OccluderFade::CollectForklift(GameObject* forklift) {
    // The list is gathered once per forklift; renderers added below the same one later are not
    // picked up.
    if (forklift_.get() == forklift) return;
    forklift_ = forklift;
    forkliftRenderers_.clear();
    if (!forklift) return;
    for (MeshRenderer* r : forklift->GetComponentsInChildren<MeshRenderer>()) forkliftRenderers_.push_back(r);
}

bool OccluderFade::ForkliftBox(Bounds& box) const {
    bool any = false;
    for (const Ref<MeshRenderer>& r : forkliftRenderers_) {
        Bounds b;
        if (!r || !r->isActiveAndEnabled() || !WorldBounds(*r, b)) continue;
        if (!any) box = b;
        else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
        any = true;
    }
    // With no renderer to measure, a fixed box above the forklift's position keeps the test
    // working.
    if (!any && forklift_) box = Bounds(forklift_->transform()->position() + Vector3(0, 1, 0), {1, 2, 1});
    return any || forklift_;
}

// The pointer goes into the vector, so it is good only until an entry is added or erased.
OccluderFade::Faded* OccluderFade::Find(const MeshRenderer* renderer) {
    for (Faded& f : faded_)
        if (f.renderer.get() == renderer) return &f;
    return nullptr;
}

// Expects a renderer that has passed Fadeable, since each material is dereferenced, and that has
// no entry yet: a second call would store the transparent copies as its own materials.
void OccluderFade::Fade(MeshRenderer* renderer) {
    Faded f;
    f.renderer = renderer;
    f.own = renderer->sharedMaterials();
    for (const MaterialRef& m : f.own) {
        // Materials are shared between objects, so lowering the opacity of the original would fade
        // the others that use it.
        auto copy = std::make_shared<Material>(*m);
        copy->shader = m->IsLit() ? ShaderKind::TransparentLit : ShaderKind::TransparentUnlit;
        copy->renderQueue = -1;
        copy->castShadows = m->castShadows;
        f.copies.push_back(std::move(copy));
    }
    f.hiding = true;
    renderer->SetSharedMaterials(f.copies);
    faded_.push_back(std::move(f));
}

void OccluderFade::Restore(Faded& f) {
    // Someone else gave the object new materials meanwhile: theirs stay.
    if (f.renderer && !f.renderer->sharedMaterials().empty() && f.renderer->sharedMaterials()[0] == f.copies[0])
        f.renderer->SetSharedMaterials(f.own);
}

void OccluderFade::Keep(GameObject* object) {
    if (object) kept_.push_back(object);
}

bool OccluderFade::Kept(const Transform& t) const {
    for (const Ref<GameObject>& k : kept_)
        if (k && t.IsChildOf(*k->transform())) return true;
    return false;
}

// Puts the materials back at once, without easing.
void OccluderFade::RestoreAll() {
    for (Faded& f : faded_) Restore(f);
    faded_.clear();
}

float OccluderFade::AlphaOf(const MeshRenderer* renderer) const {
    const Faded* f = const_cast<OccluderFade*>(this)->Find(renderer);
    return f ? f->alpha : 1;
}

void OccluderFade::Update(const Camera& camera, GameObject* forklift, float dt) {
    CollectForklift(forklift);
    // What is not hit again below keeps this false and eases back, as does everything when there
    // is no forklift.
    for (Faded& f : faded_) f.hiding = false;
    Bounds box;
    if (forklift && ForkliftBox(box)) {
        const Transform& view = *camera.transform();
        const Vector3 forward = view.forward();
        // The box's centre and its corners drawn in a little, so a frame of
        // bars hiding parts of the forklift counts too.
        constexpr int kRays = 9;
        // With a centre of 10 and an extent of 2 on x, the corner rays end at 8.6 and 11.4.
        Vector3 ends[kRays] = {box.center};
        for (int i = 0; i < 8; ++i)
            ends[i + 1] = box.center + Vector3((i & 1 ? 0.7f : -0.7f) * box.extents.x,
                                               (i & 2 ? 0.7f : -0.6f) * box.extents.y,
                                               (i & 4 ? 0.7f : -0.7f) * box.extents.z);
        // In the orthographic case each ray has its own start: an end 12 ahead of the camera with
        // a near plane of -5 is moved back by 17, to 5 behind the camera.
        Vector3 starts[kRays];
        for (int i = 0; i < kRays; ++i)
            // An orthographic view looks along its forward from every point of its
            // near plane, which may lie behind the camera itself.
            starts[i] = camera.orthographic
                            ? ends[i] - forward * (Vector3::Dot(ends[i] - view.position(), forward) - camera.nearClipPlane)
                            : view.position();
        // Objects whose top is below three quarters of the forklift's height stay solid: for a box
        // from 0 to 2 the limit is 1.5.
        const float minTop = box.min().y + box.size().y * 0.75f;
        const Transform* forkliftRoot = forklift->transform();
        for (MeshRenderer* r : MeshRenderer::Active()) {
            Bounds wb;
            if (!WorldBounds(*r, wb) || wb.max().y < minTop) continue;
            bool hit = false;
            for (int i = 0; i < kRays && !hit; ++i) hit = SegmentHitsBox(starts[i], ends[i], wb.min(), wb.max());
            if (!hit || r->transform()->IsChildOf(*forkliftRoot) || Kept(*r->transform())) continue;
            // Looked up before Fadeable is asked, because a faded object wears transparent copies
            // and would be refused.
            Faded* known = Find(r);
            if (!known && !Fadeable(*r)) continue;
            // Exact test in the object's own space (the world box of a turned object is larger).
            const Matrix4x4 toLocal = r->transform()->worldToLocalMatrix();
            const Bounds& local = MeshOf(*r)->bounds();
            hit = false;
            for (int i = 0; i < kRays && !hit; ++i)
                hit = SegmentHitsBox(toLocal.MultiplyPoint3x4(starts[i]), toLocal.MultiplyPoint3x4(ends[i]),
                                     local.min(), local.max());
            if (hit && known) known->hiding = true;
            else if (hit) Fade(r);
        }
    }
    // The whole way between solid and faded takes `kFadeSeconds` at any frame rate.
    const float step = (1 - kFadedAlpha) * dt / kFadeSeconds;
    // Runs backwards, so erasing an entry does not shift one still to be visited.
    for (size_t i = faded_.size(); i-- > 0;) {
        Faded& f = faded_[i];
        f.alpha = f.hiding ? std::max(kFadedAlpha, f.alpha - step) : std::min(1.0f, f.alpha + step);
        // Scaled from the own material's alpha each time; scaling the copy's would compound from
        // frame to frame.
        for (size_t s = 0; s < f.copies.size(); ++s) f.copies[s]->color.a = f.own[s]->color.a * f.alpha;
        if (!f.renderer || (!f.hiding && f.alpha >= 1)) {
            Restore(f);
            faded_.erase(faded_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
