// Draws every generated picture of the game into one folder:
//   artgen OUTPUT_FOLDER [--preview CONTACT_SHEET.png] [--backdrops FOLDER]
// The two options are viewing aids for whoever works on the art.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ArtOutput.h"
#include "Decals.h"
#include "Posters.h"
#include "Markings.h"
#include "PaletteTexture.h"
#include "UiAtlas.h"
#include "Warehouses.h"

namespace {

// A failed picture returns before the JSON step, so palette.json is not attempted for a texture
// that could not be written.
Status WritePalette(ArtOutput& out) {
    Status png = out.Png("palette", PaletteTexture::Draw(), false);
    if (!png) return png;
    return out.Json("palette.json", PaletteTexture::Describe());
}

Status WriteAll(ArtOutput& out) {
    // The braced list deduces one pointer type, so a new step must also be a Status function
    // taking ArtOutput&. Steps run in this order and the first failure ends the run, leaving the
    // manifest unwritten.
    for (auto step : {WritePalette, decals::Write, posters::Write, warehouses::Write, markings::Write, ui_atlas::Write}) {
        Status s = step(out);
        if (!s) return s;
    }
    return out.WriteManifest();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "artgen: %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    ArtOutput out(argv[1]);
    std::string preview;
    // Options are read as name and value pairs after the folder: with argc at 4, i = 2 takes
    // argv[2] and argv[3] and the loop ends.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--preview") {
            preview = argv[i + 1];
            out.KeepContactSheet(72);
        } else if (option == "--backdrops") {
            std::filesystem::create_directories(argv[i + 1], ec);
            out.KeepBackdrops(argv[i + 1]);
        } else {
            std::fprintf(stderr, "artgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    Status done = WriteAll(out);
    // The contact sheet is attempted only once WriteAll has succeeded; its own failure lands in
    // done and is reported by the branch below.
    if (done && !preview.empty()) done = out.WriteContactSheet(preview, 12);
    if (!done) {
        std::fprintf(stderr, "artgen: %s\n", done.error().c_str());
        return 1;
    }
    return 0;
}
