/*
 * Loads sprite sheets and looks up their sprites by name. Find serves an atlas from the cache or
 * reads its JSON and PNG and hands both to Parse, which checks each rectangle against the
 * texture's size and works out its texture coordinates. Errors travel back as results, and only a
 * complete atlas enters the cache.
 */
#include "platform/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/render/Texture2D.h"

namespace {
Result<float> Number(const nlohmann::json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return MakeError(where + ": '" + key + "' must be a number");
    return it->get<float>();
}

Result<UISpriteData> ReadSprite(const nlohmann::json& s, const std::string& where, float texW, float texH) {
    if (!s.is_object()) return MakeError(where + ": a sprite must be an object");
    float v[4];
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        Result<float> n = Number(s, keys[i], where);
        if (!n.ok()) return MakeError(n.error());
        v[i] = *n;
    }
    // Sizes must be positive and the rectangle must fit the sheet; touching the right or bottom
    // edge is allowed.
    if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > texW || v[1] + v[3] > texH)
        return MakeError(where + ": rectangle lies outside the sheet");
    UISpriteData d;
    d.pixels = {v[0], v[1], v[2], v[3]};
    // The file counts y from the top and texture coordinates from the bottom, so v starts at the
    // sprite's lower edge: on a sheet 100 high, y 10 and h 20 give (100 - 10 - 20) / 100 = 0.7,
    // with a height of 0.2.
    d.uv = {v[0] / texW, (texH - v[1] - v[3]) / texH, v[2] / texW, v[3] / texH};
    d.tint = s.value("tint", false);
    // The border is optional, and a side left out counts as 0.
    if (auto b = s.find("border"); b != s.end() && b->is_object()) {
        d.borderLeft = b->value("left", 0.0f);
        d.borderBottom = b->value("bottom", 0.0f);
        d.borderRight = b->value("right", 0.0f);
        d.borderTop = b->value("top", 0.0f);
    }
    return d;
}

std::map<std::string, std::shared_ptr<UIAtlas>>& Cache() {
    // Holds a shared reference to each atlas, so a loaded one stays alive after its users drop
    // theirs.
    static std::map<std::string, std::shared_ptr<UIAtlas>> cache;
    return cache;
}
}  // namespace

Result<std::shared_ptr<UIAtlas>> UIAtlas::Parse(const std::string& text, const std::string& source,
                                                std::shared_ptr<Texture2D> texture) {
    // The last two arguments turn exceptions off, so bad text comes back as a discarded value, and
    // let the file contain comments.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) return MakeError(source + ": not a JSON object");
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) return MakeError(source + ": no 'sprites' object");
    auto atlas = std::make_shared<UIAtlas>();
    // The texture must not be null: its size is read here, before it is moved into the atlas.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        Result<UISpriteData> d = ReadSprite(it.value(), source + ": sprite '" + it.key() + "'", w, h);
        // One bad sprite fails the whole atlas, so no caller gets a partly filled one.
        if (!d.ok()) return MakeError(d.error());
        atlas->sprites_[it.key()] = *d;
    }
    atlas->texture_ = std::move(texture);
    return atlas;
}

Result<std::shared_ptr<UIAtlas>> UIAtlas::Find(const std::string& name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    const std::string jsonPath = "textures/" + name + ".json";
    std::optional<std::string> json = Assets::Find(jsonPath);
    if (!json) return MakeError("interface atlas '" + name + "': " + jsonPath + " not found in the asset folders");
    Result<std::string> text = ReadTextFile(*json);
    if (!text.ok()) return MakeError(text.error());
    std::optional<std::string> png = Assets::Find("textures/" + name + ".png");
    if (!png) return MakeError("interface atlas '" + name + "': textures/" + name + ".png not found");
    Result<std::shared_ptr<Texture2D>> texture = Texture2D::LoadPng(*png);
    if (!texture.ok()) return MakeError(texture.error());
    (*texture)->name = name;
    Result<std::shared_ptr<UIAtlas>> atlas = Parse(*text, Assets::DisplayPath(*json), *texture);
    // Failures are not remembered, so a later call for the same name tries the files again.
    if (atlas.ok()) Cache()[name] = *atlas;
    return atlas;
}

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    // Points into the atlas's own map, so it must not outlive the atlas.
    return it == sprites_.end() ? nullptr : &it->second;
}
