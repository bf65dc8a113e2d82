// The level's floor as the autopilot sees it: a fine grid of what stands on
// each cell, built from the colliders of the running scene (walls, racks,
// belts, trucks, pallets, cones and the like), and the clearance of every
// cell to the nearest thing in the way. Pallets and crash objects keep
// their identity so that a route may ignore the pallet it is about to take,
// and crash objects count wider than they are, since touching one is a crash.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Geometry.h"

class FloorGrid {
public:
    static constexpr float kCell = 0.1f;
    // What a cell holds: nothing, a fixed obstacle, a crash object, a gate
    // (door leaf or boom), a barrier's plate or pallet `kPallet + index`.
    static constexpr int16_t kFree = 0, kSolid = 1, kCrash = 2, kGate = 3, kPlate = 4, kPallet = 100;

    void Reset(float minX, float minZ, float maxX, float maxZ);
    // Marks the floor under an axis-aligned box, grown by `grow` metres.
    void Mark(const Bounds& box, int16_t what, float grow = 0);

    // Distance in metres from every cell to the nearest cell that blocks,
    // where pallets listed in `ignored`, gates when `gatesOpen` and plates
    // when `platesOpen` do not.
    void ComputeClearance(const std::vector<int>& ignoredPallets, bool gatesOpen, bool platesOpen = true);
    // Whether any cell holds a plate.
    bool HasPlates() const;
    // Clearance at a point (0 outside the grid).
    float Clearance(float x, float z) const;
    int16_t At(float x, float z) const;

    int width() const { return nx_; }
    int depth() const { return nz_; }
    float minX() const { return minX_; }
    float minZ() const { return minZ_; }

private:
    bool Index(float x, float z, int& ix, int& iz) const;
    bool Blocks(int16_t what, const std::vector<int>& ignoredPallets, bool gatesOpen, bool platesOpen) const;

    float minX_ = 0, minZ_ = 0;
    int nx_ = 0, nz_ = 0;
    std::vector<int16_t> cells_;
    std::vector<float> clearance_;
};
