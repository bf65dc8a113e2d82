#include "ArtOutput.h"

#include <cstdio>
#include <fstream>

ArtOutput::ArtOutput(std::string folder) : folder_(std::move(folder)) {}

Status ArtOutput::Png(const std::string& name, const Image& image, bool transparent) {
    std::string file = name + ".png";
    Status written = WritePng(image, folder_ + "/" + file);
    if (!written) return written;
    if (sheet_) sheet_->Add(image, image.Width() >= 1024 ? 4 : image.Width() >= 512 ? 2 : 1);
    if (!backdropFolder_.empty()) {
        Status copy = WritePng(ContactSheet::OnBackdrop(image), backdropFolder_ + "/" + file);
        if (!copy) return copy;
    }
    files_.push_back({{"file", file},
                      {"width", image.Width()},
                      {"height", image.Height()},
                      {"transparent", transparent}});
    return {};
}

Status ArtOutput::NumberedPngs(const std::string& prefix, int count, const std::function<Image(int)>& draw,
                               bool transparent) {
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "_%02d", i);
        Status s = Png(prefix + number, draw(i), transparent);
        if (!s) return s;
    }
    return {};
}

Status ArtOutput::Json(const std::string& fileName, const nlohmann::json& document) {
    std::string path = folder_ + "/" + fileName;
    std::ofstream out(path, std::ios::binary);
    out << document.dump(1) << '\n';
    out.close();
    if (!out) return MakeError(path + ": write failed");
    files_.push_back({{"file", fileName}});
    return {};
}

Status ArtOutput::WriteManifest() {
    std::string path = folder_ + "/manifest.json";
    std::ofstream out(path, std::ios::binary);
    out << nlohmann::json{{"files", files_}}.dump(1) << '\n';
    out.close();
    if (!out) return MakeError(path + ": write failed");
    return {};
}

void ArtOutput::KeepContactSheet(int tile) { sheet_ = std::make_unique<ContactSheet>(tile); }

Status ArtOutput::WriteContactSheet(const std::string& path, int columns) const {
    if (!sheet_) return MakeError(path + ": no contact sheet was kept");
    return WritePng(sheet_->Build(columns), path, true);
}

void ArtOutput::KeepBackdrops(std::string folder) { backdropFolder_ = std::move(folder); }
