// Reads a generated PNG back for the art tests: 8-bit RGBA, top row first.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static std::optional<PngFile> Load(const std::string& path);

    std::array<int, 4> At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// The folder the build draws the textures into.
std::string TexturesDir();
nlohmann::json LoadJson(const std::string& path);
