#include "platform/ui/UI.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

namespace {
UI::WorldToScreenFn& Projector() {
    static UI::WorldToScreenFn fn;
    return fn;
}

std::shared_ptr<Texture> FindInAssets(const std::string& name) {
    // Rebuilt when the asset roots change (tests point them elsewhere).
    static std::vector<std::string> roots;
    static TextureLibrary library;
    if (roots != Assets::Roots()) {
        roots = Assets::Roots();
        library = TextureLibrary();
        for (const std::string& root : roots) library.AddFolder(std::filesystem::path(root) / "textures");
    }
    Result<std::shared_ptr<Texture2D>> t = library.Find(name);
    if (!t.ok()) {
        Debug::LogWarning(t.error());
        return nullptr;
    }
    return *t;
}

UI::TextureResolver& Resolver() {
    static UI::TextureResolver fn = FindInAssets;
    return fn;
}

float& Volume() {
    static float volume = 1;
    return volume;
}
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
    return Matrix4x4::Translate({w * 0.5f, h * 0.5f, 0}) * Matrix4x4::Scale({ppu, ppu, 1}) *
           root.transform()->worldToLocalMatrix();
}

void SetWorldToScreen(WorldToScreenFn fn) { Projector() = std::move(fn); }

std::optional<Vector3> WorldToScreenPoint(Vector3 world) {
    const WorldToScreenFn& fn = Projector();
    if (!fn) return std::nullopt;
    return fn(world);
}

void SetTextureResolver(TextureResolver resolver) { Resolver() = resolver ? std::move(resolver) : FindInAssets; }

std::shared_ptr<Texture> FindTexture(const std::string& name) { return Resolver()(name); }
}  // namespace UI
