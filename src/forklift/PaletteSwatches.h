// Named colours of the generated palette texture (textures/palette.json,
// "swatches"): the texture coordinates that model parts with their own
// colours point at (tyres, steel, skin, clothes...).
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"

class PaletteSwatches {
public:
    // The palette of the running game, read once; empty (every name falls
    // back to white) when the file cannot be read, which is logged.
    static const PaletteSwatches& Get();
    static Result<PaletteSwatches> Load(const std::string& path);

    bool Contains(std::string_view name) const { return uv_.count(name) != 0; }
    // The swatch's texture coordinates; an unknown name is logged and reads
    // as the palette's white.
    Vector2 Uv(std::string_view name) const;

private:
    std::map<std::string, Vector2, std::less<>> uv_;
};
