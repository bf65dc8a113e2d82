// Textures by name from a list of folders, searched in order, each loaded
// once and shared. "palette" and "palette.png" name the same file. The game
// searches its own assets first and the build's generated textures after.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/render/Texture2D.h"

class TextureLibrary {
public:
    TextureLibrary() = default;
    explicit TextureLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    void AddFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // The texture of that name; an error names it and every folder searched.
    Result<std::shared_ptr<Texture2D>> Find(const std::string& name);
    // The file a name resolves to, or empty when no folder has it.
    std::filesystem::path Locate(const std::string& name) const;
    // Forgets loaded textures (users keep theirs alive).
    void Clear() { loaded_.clear(); }

private:
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::shared_ptr<Texture2D>> loaded_;
};
