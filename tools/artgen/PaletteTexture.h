// The shared paint palette. A painted forklift part points all its texture
// coordinates at one palette position, so each position must sit inside a
// patch of one colour. Texture coordinates have v = 0 at the bottom of the
// picture as the GPU samples it, while PNG rows run from the top: a position
// (u, v) is pixel column u * size and row (1 - v) * size from the top.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Color.h"
#include "Image.h"

class PaletteTexture {
public:
    static constexpr int kSize = 1024;
    static constexpr int kEntries = 25;
    static constexpr int kPaints = 25;

    // A named colour beyond the paint entries, for model parts that keep
    // their own look (tyres, wood, skin...).
    struct Swatch {
        std::string name;
        Color color;
        Vec2 uv;
    };

    // The texture coordinates each palette entry is sampled at.
    static const std::array<Vec2, kEntries>& Positions();
    static const std::array<Color, kEntries>& EntryColors();
    // For each paint, the entry of each of the six part groups (-1: the group
    // keeps its own coordinates).
    static const std::array<std::array<int, 6>, kPaints>& PaintGroups();
    static const std::array<const char*, kPaints>& PaintNames();
    static std::vector<Swatch> Swatches();

    static Image Draw();
    static nlohmann::json Describe();
};
