/*
 * Draws each frame: it reads the sun into an environment, gathers one item per submesh from the
 * active renderers, draws the cameras over that shared item list and puts the interface on top.
 * Cameras with a render texture go first and are skipped while the signature of what they see is
 * unchanged. A quality probe can run alongside, fed by ReportFrameTime, and sets the engine's
 * quality level as it climbs. The environment must be read before the items are collected, because
 * it decides whether blob shadows join them.
 */
#include "platform/graphics/RenderSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ViewSignature.h"

namespace {
// Kept outside the system, so a source can be set before a RenderSystem exists and stays when one
// is replaced.
std::function<const UIDrawList*()>& UISource() {
    static std::function<const UIDrawList*()> source;
    return source;
}

const bool kInstalled = [] {
    Engine::RegisterModule(900, [](Engine& e) { e.AddSystem(std::make_unique<RenderSystem>()); });
    return true;
}();

RenderCamera ToRenderCamera(const Camera& c) {
    RenderCamera rc;
    rc.worldToCamera = c.worldToCameraMatrix();
    rc.orthographic = c.orthographic;
    rc.orthographicSize = c.orthographicSize;
    rc.fieldOfView = c.fieldOfView;
    rc.nearClip = c.nearClipPlane;
    rc.farClip = c.farClipPlane;
    rc.viewport = c.rect;
    // A target that is not a render texture gives null here, the same as no target.
    rc.target = dynamic_cast<RenderTexture*>(c.targetTexture.get());
    rc.clearColor = c.backgroundColor;
    rc.clearFlags = static_cast<CameraClearFlags>(std::clamp(c.clearFlags, 1, 4));
    rc.depth = c.depth;
    rc.cullingMask = c.cullingMask;
    rc.shadows = c.allowShadows;
    return rc;
}
}  // namespace

RenderSystem::RenderSystem() : renderer_(std::make_unique<HeadlessRenderer>()) {}

RenderSystem* RenderSystem::Get() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    // Otherwise a matching signature would skip the drawing and leave a picture the new renderer
    // never made.
    pictures_.clear();  // the new renderer has none of the old pictures
}
void RenderSystem::SetUISource(std::function<const UIDrawList*()> source) { UISource() = std::move(source); }
void RenderSystem::SetFrameSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void RenderSystem::ProbeQuality(std::function<void(int)> done) {
    // A headless renderer gives no frame times worth measuring, so the current level is reported
    // at once and no probe starts.
    if (!renderer_ || renderer_->headless()) {
        if (done) done(Engine::Get().qualityLevel());
        return;
    }
    probe_ = std::make_unique<QualityProbe>();
    probeDone_ = std::move(done);
    Engine::Get().SetQualityLevel(probe_->level());
}

void RenderSystem::ReportFrameTime(double seconds) {
    if (!probe_) return;
    probe_->AddFrame(seconds);
    Engine::Get().SetQualityLevel(probe_->level());
    if (!probe_->done()) return;
    const int chosen = probe_->chosen();
    probe_.reset();
    // The probe is reset and the callback moved out before the call, so the callback may start
    // another probe without losing it.
    if (auto done = std::move(probeDone_)) done(chosen);
}

void RenderSystem::OnRender() {
    if (!renderer_ || (renderer_->headless() && !drawHeadless_)) return;
    Render();
}

RenderEnvironment RenderSystem::Environment() const {
    RenderEnvironment env;
    if (Light* sun = Light::Sun()) {
        env.sunDirection = sun->transform()->forward();
        env.sunColor = sun->color;
        env.sunIntensity = sun->intensity;
        env.shadows = sun->shadows;
        env.shadowStrength = sun->shadowStrength;
        env.ambient = sun->ambientSky;
        env.ambientGround = sun->ambientGround;
    }
    env.qualityLevel = Engine::Get().qualityLevel();
    return env;
}

void RenderSystem::CollectItems(const RenderEnvironment& environment) {
    // Must come before the loop reads any matrix, or figures would be drawn in their previous
    // pose.
    Animator::ApplyPendingPoses();  // figures whose limbs were left for the picture
    items_.clear();
    motion_.BeginFrame();
    for (MeshRenderer* r : MeshRenderer::Active()) {
        if (r->IsDestroying()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
        const auto& mats = r->sharedMaterials();
        if (!mesh || mats.empty()) continue;
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        uint32_t layer = static_cast<uint32_t>(r->gameObject()->layer());
        const bool moving = motion_.Moving(r->GetInstanceID(), r->transform()->worldVersion(), model);
        for (int s = 0; s < std::max(1, mesh->subMeshCount()); ++s) {
            // The last material serves the submeshes beyond the list: three submeshes with two
            // materials use 0, 1, 1. A null slot leaves its submesh undrawn.
            const Material* m = mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
            if (!m) continue;
            items_.push_back({mesh, s, m, model, layer, r->castShadows, r->receiveShadows, moving});
        }
    }
    if (environment.shadows && Renderer::BlobShadows(environment.qualityLevel))
        blobs_.Collect(MeshRenderer::Active(), items_, environment.shadowStrength, environment.sunDirection);
}

void RenderSystem::Render() {
    int w = width_ > 0 ? width_ : Screen::width();
    int h = height_ > 0 ? height_ : Screen::height();
    renderer_->BeginFrame(w, h);
    RenderEnvironment env = Environment();
    CollectItems(env);
    DrawCameras(env);

    if (UISource() && drawUI_) {
        if (const UIDrawList* list = UISource()()) renderer_->DrawUI(*list);
    }
    renderer_->EndFrame();
}

void RenderSystem::DrawCameras(const RenderEnvironment& env) {
    std::vector<Camera*> cameras = Camera::allCameras();
    // Texture cameras come first so that screen cameras showing their pictures get this frame's.
    // Within each group lower depth is drawn earlier, and the stable sort keeps equal depths in
    // order of enabling.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    keptPictures_ = 0;
    for (Camera* c : cameras) {
        const RenderCamera view = ToRenderCamera(*c);
        if (view.target && PictureCurrent(*c, view, env)) {
            ++keptPictures_;
            continue;
        }
        renderer_->DrawCamera(view, items_, env);
        // This count stands for the picture's version in ContentVersion, so views that sample the
        // texture see that it changed.
        if (view.target) ++drawn_[view.target->id()];
    }
}

uint64_t RenderSystem::ContentVersion(const Texture& texture) const {
    // Drawing into a render texture is tracked by the count in drawn_ and not by its revision; one
    // not drawn yet counts as 0.
    if (texture.kind() != Texture::Kind::RenderTexture) return texture.revision();
    auto it = drawn_.find(texture.id());
    return it == drawn_.end() ? 0 : it->second;
}

bool RenderSystem::PictureCurrent(const Camera& camera, const RenderCamera& view, const RenderEnvironment& env) {
    const Rect pixels = view.PixelViewport(view.target->width(), view.target->height());
    const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
    // A resized target is a new, empty picture: its revision is part of
    // what the camera must have drawn.
    const uint64_t signature = ViewSignature::Of(view, aspect, items_, env,
                                                 [this](const Texture& t) { return ContentVersion(t); }) ^
                               (view.target->revision() * 0x9E3779B97F4A7C15ull);
    uint64_t& last = pictures_[camera.GetInstanceID()];
    const bool current = !camera.redrawEveryFrame && last == signature;
    // Stored even when the answer is false, as the caller then draws the camera straight away.
    // With redrawEveryFrame set the signature is still kept up to date.
    last = signature;
    return current;
}

Image RenderSystem::RenderCameraToImage(const Camera& camera) {
    auto* target = dynamic_cast<RenderTexture*>(camera.targetTexture.get());
    // Without a renderer or a render texture target the result is an empty image.
    if (!renderer_ || !target) return Image();
    int w = width_ > 0 ? width_ : Screen::width();
    int h = height_ > 0 ? height_ : Screen::height();
    renderer_->BeginFrame(w, h);
    const RenderEnvironment env = Environment();
    // This is a whole frame of its own, without interface or signature check, so the camera is
    // drawn even if nothing changed. It also advances the motion tracker by one frame.
    CollectItems(env);
    renderer_->DrawCamera(ToRenderCamera(camera), items_, env);
    renderer_->EndFrame();
    return renderer_->ReadRenderTexture(*target);
}
