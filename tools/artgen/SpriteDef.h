// One picture of the interface atlas: its name, size, how it is drawn and,
// for sliced sprites, the borders that keep their size when stretched.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

struct SliceBorder {
    int left, bottom, right, top;
};

struct SpriteDef {
    std::string name;
    int width;
    int height;
    // White art the interface colours itself, or a finished full-colour picture.
    bool tint;
    // Draws in design units: 100 across the sprite's width unless `units` says otherwise.
    std::function<void(Canvas&)> draw;
    std::optional<SliceBorder> border = std::nullopt;
    float units = 100.f;
};

using SpriteList = std::vector<SpriteDef>;

// The sprite groups, each in its own file.
SpriteList FrameSprites();    // panels, buttons, bars, toggles
SpriteList ControlSprites();  // driving, camera and playback controls
SpriteList MenuSprites();     // settings, navigation and game modes
SpriteList RewardSprites();   // currencies, stars, boxes, level objects
