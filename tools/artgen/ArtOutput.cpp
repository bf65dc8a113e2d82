/*
 * Writes the generated pictures and JSON documents into one folder and remembers an entry for
 * each, from which the manifest is written at the end. Large pictures also get a packed copy of
 * their pixels. If asked beforehand, each picture is also added to a contact sheet and saved again
 * over a backdrop. Failures come back as a Status, and the numbered series stops at the first one.
 */
#include "ArtOutput.h"

#include <cstdio>
#include <fstream>

ArtOutput::ArtOutput(std::string folder) : folder_(std::move(folder)) {}

namespace {
// Pictures this large are also written packed (NAME.texels): the game then
// reads them in one go instead of decoding the PNG into temporary copies.
constexpr long kPackedFrom = 1024L * 1024L;

// Shifting the bytes out, lowest first, gives the same file on any machine: 1024 becomes 00 04 00
// 00.
void PutLittleEndian(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(bytes, 4);
}

// The engine's texel file: "FKTEXEL1", width, height, then RGBA8 rows from
// the bottom up (the order textures are uploaded in).
Status WriteTexels(const Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out.write("FKTEXEL1", 8);
    PutLittleEndian(out, static_cast<uint32_t>(image.Width()));
    PutLittleEndian(out, static_cast<uint32_t>(image.Height()));
    const std::vector<unsigned char> rgba = image.ToRgba8();
    const size_t row = static_cast<size_t>(image.Width()) * 4;
    for (int y = image.Height() - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(rgba.data() + row * static_cast<size_t>(y)), static_cast<std::streamsize>(row));
    // Closing flushes what is still buffered, so a full disk may show up only here; the stream
    // must be checked after it. A file that could not be opened is caught by the same check.
    out.close();
    if (!out) return MakeError(path + ": write failed");
    return {};
}
}  // namespace

// The picture's own manifest entry is added last, so a picture that failed on the way is not
// listed.
Status ArtOutput::Png(const std::string& name, const Image& image, bool transparent) {
    std::string file = name + ".png";
    Status written = WritePng(image, folder_ + "/" + file);
    if (!written) return written;
    // The limit is inclusive: 1024 by 1024 is packed, 512 by 288 is not.
    if (static_cast<long>(image.Width()) * image.Height() >= kPackedFrom) {
        // Written after the PNG, so it is never older than the picture it packs.
        Status packed = WriteTexels(image, folder_ + "/" + name + ".texels");
        if (!packed) return packed;
        files_.push_back({{"file", name + ".texels"}, {"texelsOf", file}});
    }
    // Wider pictures get a larger factor: a width of 2048 gives 4, 512 gives 2 and 256 gives 1.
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
        // Pads to two digits: 7 gives _07, while 100 would give _100.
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
    // No width is recorded, which is how a reader of the manifest tells a document from a picture.
    files_.push_back({{"file", fileName}});
    return {};
}

// Call this after the last picture and document: what is added later is not in the file. The
// manifest does not list itself.
Status ArtOutput::WriteManifest() {
    std::string path = folder_ + "/manifest.json";
    std::ofstream out(path, std::ios::binary);
    out << nlohmann::json{{"files", files_}}.dump(1) << '\n';
    out.close();
    if (!out) return MakeError(path + ": write failed");
    return {};
}

// Pictures written before this call are not on the sheet, and a second call starts again with an
// empty one.
void ArtOutput::KeepContactSheet(int tile) { sheet_ = std::make_unique<ContactSheet>(tile); }

Status ArtOutput::WriteContactSheet(const std::string& path, int columns) const {
    if (!sheet_) return MakeError(path + ": no contact sheet was kept");
    return WritePng(sheet_->Build(columns), path, true);
}

// Applies to pictures written from now on; an empty folder name turns the backdrop copies off.
void ArtOutput::KeepBackdrops(std::string folder) { backdropFolder_ = std::move(folder); }
