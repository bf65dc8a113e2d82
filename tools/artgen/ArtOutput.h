// The folder the generator writes into, and the manifest of what it wrote.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

#include "ContactSheet.h"
#include "Image.h"

class ArtOutput {
public:
    explicit ArtOutput(std::string folder);

    // Writes NAME.png and records it; `transparent` says whether the picture
    // is meant to have see-through parts. Large pictures also get NAME.texels,
    // the same pixels packed for loading without decoding.
    Status Png(const std::string& name, const Image& image, bool transparent);
    // PREFIX_00.png, PREFIX_01.png ... drawn by `draw` from the index.
    Status NumberedPngs(const std::string& prefix, int count, const std::function<Image(int)>& draw, bool transparent);
    Status Json(const std::string& fileName, const nlohmann::json& document);
    // Lists every file written so far in manifest.json (written last, so its
    // presence means the whole set is complete).
    Status WriteManifest();

    const std::string& Folder() const { return folder_; }

    // Viewing aids: a contact sheet of every picture, and copies of each
    // picture over a dark checkerboard in another folder.
    void KeepContactSheet(int tile);
    Status WriteContactSheet(const std::string& path, int columns) const;
    void KeepBackdrops(std::string folder);

private:
    std::string folder_;
    nlohmann::json files_ = nlohmann::json::array();
    std::unique_ptr<ContactSheet> sheet_;
    std::string backdropFolder_;
};
