/*
 * Turns a texture name into a file by trying the folders in order, and loads it on the first
 * request. Find looks in its map before the disk, so a loaded name costs only a lookup. Failures
 * are not remembered: a later call searches or loads again.
 */
#include "platform/render/TextureLibrary.h"

namespace {
std::string FileName(const std::string& name) {
    // A bare ".png" is too short to count and becomes ".png.png", so Find still has a name left
    // after cutting off four characters.
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    return hasExtension ? name : name + ".png";
}

// Names stay inside the folders: no absolute paths, no climbing out.
bool SafeName(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::filesystem::path TextureLibrary::Locate(const std::string& name) const {
    if (!SafeName(name)) return {};
    const std::string file = FileName(name);
    for (const auto& folder : folders_) {
        // With an error code, a folder that cannot be read counts as a miss and the search goes on
        // instead of throwing.
        std::error_code error;
        const std::filesystem::path candidate = folder / file;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

Result<std::shared_ptr<Texture2D>> TextureLibrary::Find(const std::string& name) {
    const std::string key = FileName(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    const std::filesystem::path path = Locate(name);
    if (path.empty()) {
        std::string searched;
        for (const auto& folder : folders_) searched += (searched.empty() ? "" : ", ") + folder.string();
        return MakeError("texture \"" + name + "\" not found in: " + (searched.empty() ? "(no folders)" : searched));
    }
    Result<std::shared_ptr<Texture2D>> texture = Texture2D::LoadPng(path.string());
    if (!texture) return texture;
    (*texture)->name = key.substr(0, key.size() - 4);
    loaded_[key] = *texture;
    return texture;
}
