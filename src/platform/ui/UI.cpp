/*
 * Joins the interface toolkit to the renderer, the game camera and the texture library. Calls that
 * need the interface system look it up each time and give null, false or no effect when there is
 * none. The projection and the texture lookup are replaceable functions that start with a default,
 * while the sound volume lives in the engine context.
 */
#include "platform/ui/UI.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Assets3D.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

namespace {
UI::WorldToScreenFn& Projector();

// Pictures of the texture library and the cameras' render textures ("rt:NAME").
std::shared_ptr<Texture> FindInAssets(const std::string& name) {
    Result<TextureRef> t = TextureAssets::Get(name);
    // A failed lookup is logged and becomes null, so callers must expect a missing texture.
    if (!t.ok()) {
        Debug::LogWarning(t.error());
        return nullptr;
    }
    return *t;
}

// The game camera: the main camera's screen point (pixels, z the depth).
std::optional<Vector3> SeenByMainCamera(Vector3 world) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world);
}

// The renderer draws the toolkit's list after every camera.
const bool linked = [] {
    // The lambda looks the list up on each call, so it can be registered during static
    // initialisation, before an engine exists.
    RenderSystem::SetUISource([] { return UI::CurrentDrawList(); });
    return true;
}();

UI::WorldToScreenFn& Projector() {
    // Built on first use, so the default is there even for a call made during static
    // initialisation.
    static UI::WorldToScreenFn fn = SeenByMainCamera;
    return fn;
}

UI::TextureResolver& Resolver() {
    static UI::TextureResolver fn = FindInAssets;
    return fn;
}

// The interface's sound volume, set by the game's settings each run.
struct SoundLevel {
    float volume = 1;
};
float& Volume() { return EngineContext::Get<SoundLevel>().volume; }
}  // namespace

namespace UI {
UISystem* System() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

const UIDrawList* CurrentDrawList() {
    UISystem* s = System();
    return s ? &s->drawList() : nullptr;
}

void ReleaseAllTouches() {
    if (UISystem* s = System()) s->ReleaseAllTouches();
}

bool IsPointerOverWidget(int fingerId) {
    UISystem* s = System();
    return s && s->IsPointerOverWidget(fingerId);
}

void SetSoundVolume(float volume) { Volume() = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
float soundVolume() { return Volume(); }

Matrix4x4 RootToPixels(const UIRoot& root) {
    const float ppu = root.PixelsPerUnit();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Read from the right: world to root units, then to pixels, then the origin moves to the
    // screen's centre. At 1920 x 1080 and 2 pixels per unit, root point (100, 50) lands on (960 +
    // 200, 540 + 100) = (1160, 640).
    return Matrix4x4::Translate({w * 0.5f, h * 0.5f, 0}) * Matrix4x4::Scale({ppu, ppu, 1}) *
           root.transform()->worldToLocalMatrix();
}

void SetWorldToScreen(WorldToScreenFn fn) { Projector() = fn ? std::move(fn) : SeenByMainCamera; }

std::optional<Vector3> WorldToScreenPoint(Vector3 world) { return Projector()(world); }

void SetTextureResolver(TextureResolver resolver) { Resolver() = resolver ? std::move(resolver) : FindInAssets; }

std::shared_ptr<Texture> FindTexture(const std::string& name) { return Resolver()(name); }
}  // namespace UI
