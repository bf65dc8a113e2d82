// Falling snow over a 12 x 12 m tile, 6 m high: two stacked layers of flat flakes,
// each one mesh, that sink together and wrap round, so the whole tile costs
// two draws and no work per flake. Tiles side by side cover a yard.
#pragma once
#include "platform/engine/Component.h"

class SnowFall : public Behaviour {
    COMPONENT(SnowFall)
public:
    static constexpr float kTile = 12;
    static constexpr float kHeight = 6;
    static constexpr int kFlakesPerLayer = 450;

    float fallSpeed = 0.9f;  // metres per second
    float sway = 0.35f;      // metres either side, drifting in the wind

    void Update() override;
    // Where the lower layer stands after `seconds` of falling: in (-kHeight, 0].
    float LowerLayerHeight() const;

private:
    double clock_ = 0;
};

namespace SnowFallMesh {
// The flakes of one layer, the same every run (the game's random source is
// left alone: random levels draw from it).
void Register();
}  // namespace SnowFallMesh
