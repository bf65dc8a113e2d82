/*
 * Decodes a PNG into memory that the caller owns and reads JSON documents, reporting failure
 * through the return value, so each test decides how to fail.
 */
#include "PngFile.h"

#include <filesystem>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#include "support/TestPaths.h"
#pragma GCC diagnostic pop

std::optional<PngFile> PngFile::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    PngFile png;
    png.width = w;
    png.height = h;
    png.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return png;
}

std::string TexturesDir() { return (std::filesystem::path(TestPaths::GeneratedDir()) / "textures").string(); }

// A file that cannot be opened gives null and bad syntax a discarded value, without throwing;
// is_object() is false for both.
nlohmann::json LoadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}
