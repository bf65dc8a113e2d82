/*
 * Reads named texture coordinates from a JSON file and looks them up by name. Load reports
 * problems as errors, while Get logs them and falls back to an empty palette, so a lookup still
 * yields a coordinate. Get's palette is shared by all callers.
 */
#include "forklift/PaletteSwatches.h"

#include <nlohmann/json.hpp>

#include "forklift/CustomizationComponent.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
// Entry 5 of the paint palette is its white.
constexpr int kWhiteEntry = 5;
}

Result<PaletteSwatches> PaletteSwatches::Load(const std::string& path) {
    Result<std::string> text = ReadTextFile(path);
    if (!text.ok()) return MakeError(text.error());
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return MakeError(path + ": not valid JSON");
    const auto swatches = doc.find("swatches");
    if (swatches == doc.end() || !swatches->is_array()) return MakeError(path + ": no \"swatches\" list");
    PaletteSwatches palette;
    for (size_t i = 0; i < swatches->size(); ++i) {
        const nlohmann::json& s = (*swatches)[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("u") ||
            !s["u"].is_number() || !s.contains("v") || !s["v"].is_number()) {
            // One bad entry rejects the whole file, and the index in the message counts from 0.
            return MakeError(path + ": swatch " + std::to_string(i) + " needs a name, u and v");
        }
        // A repeated name overwrites the earlier entry, so the last one wins.
        palette.uv_[s["name"].get<std::string>()] = {s["u"].get<float>(), s["v"].get<float>()};
    }
    return palette;
}

const PaletteSwatches& PaletteSwatches::Get() {
    // The initialiser runs on the first call only. A failed load is kept too: the file is not
    // tried again while the program runs.
    static const PaletteSwatches palette = [] {
        std::optional<std::string> path = Assets::Find("textures/palette.json");
        if (!path) {
            Debug::LogError("PaletteSwatches: textures/palette.json not found among the asset folders");
            return PaletteSwatches();
        }
        Result<PaletteSwatches> loaded = Load(*path);
        if (!loaded.ok()) {
            Debug::LogError("PaletteSwatches: " + loaded.error());
            return PaletteSwatches();
        }
        return *loaded;
    }();
    return palette;
}

Vector2 PaletteSwatches::Uv(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (auto it = uv_.find(name); it != uv_.end()) return it->second;
    Debug::LogWarning("PaletteSwatches: no swatch named '" + std::string(name) + "'");
    return CustomizationComponent::PalettePosition(kWhiteEntry);
}
