// Draws every interface sprite, packs them into ui_atlas.png and describes
// their rectangles (top-left origin, pixels) in ui_atlas.json.
#pragma once
#include "ArtOutput.h"
#include "SpriteDef.h"

namespace ui_atlas {

constexpr int kWidth = 2048;
constexpr int kGap = 2;

SpriteList AllSprites();
Status Write(ArtOutput& out);

}  // namespace ui_atlas
