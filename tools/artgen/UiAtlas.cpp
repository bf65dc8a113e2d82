/*
 * Gathers the sprite groups into one list, finds a place for each sprite, then draws them one at a
 * time into a shared image while recording their rectangles. Sprites, sizes and placements are
 * matched by index, so the list must keep its order from packing to drawing. Packing comes first,
 * and a failure there returns before anything is drawn or written.
 */
#include "UiAtlas.h"

#include <cassert>

#include "AtlasPacker.h"

namespace ui_atlas {
namespace {

Image DrawSprite(const SpriteDef& def) {
    Image image(def.width, def.height);
    Canvas canvas(image, 0, 0, def.width, def.height, def.units);
    def.draw(canvas);
    return image;
}

nlohmann::json Describe(const SpriteDef& def, const PackedRect& r) {
    nlohmann::json sprite{{"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}, {"tint", def.tint}};
    // The border key appears only on sliced sprites, so a reader of the JSON must accept its
    // absence.
    if (def.border) {
        sprite["border"] = {{"left", def.border->left},
                            {"bottom", def.border->bottom},
                            {"right", def.border->right},
                            {"top", def.border->top}};
    }
    return sprite;
}

}  // namespace

SpriteList AllSprites() {
    SpriteList all;
    // Elements of a braced list are const, so part is a copy that the sprites can be moved out of.
    for (SpriteList part : {FrameSprites(), ControlSprites(), MenuSprites(), RewardSprites()})
        for (SpriteDef& s : part) all.push_back(std::move(s));
    return all;
}

Status Write(ArtOutput& out) {
    SpriteList sprites = AllSprites();
    std::vector<PackedRect> sizes;
    for (const SpriteDef& s : sprites) sizes.push_back({0, 0, s.width, s.height});
    auto placed = AtlasPacker(kWidth, kWidth, kGap).Pack(sizes);
    if (!placed) return MakeError("ui_atlas.png: the sprites do not fit in " + std::to_string(kWidth) + " pixels");
    Image atlas(kWidth, AtlasPacker::HeightFor(*placed));
    nlohmann::json described = nlohmann::json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const PackedRect& r = (*placed)[i];
        atlas.Paste(DrawSprite(sprites[i]), r.x, r.y);
        // One pixel of each sprite's edge spills into the gap for filtering.
        atlas.ExtrudeEdges(r.x, r.y, r.width, r.height, kGap / 2);
        // Names are the JSON keys, so a repeated one would overwrite the earlier sprite's entry.
        assert(!described.contains(sprites[i].name) && "two sprites share a name");
        described[sprites[i].name] = Describe(sprites[i], r);
    }
    Status png = out.Png("ui_atlas", atlas, true);
    // The description is written only once its image has been written.
    if (!png) return png;
    return out.Json("ui_atlas.json", {{"image", "ui_atlas.png"},
                                      {"size", {atlas.Width(), atlas.Height()}},
                                      {"padding", kGap},
                                      {"sprites", described}});
}

}  // namespace ui_atlas
