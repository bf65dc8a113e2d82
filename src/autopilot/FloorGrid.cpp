/*
 * Keeps what stands on each 10 cm cell of the floor and how far that cell is from the nearest
 * blocking one. Reset sizes the grid and clears it, Mark writes boxes into it, and
 * ComputeClearance turns the marks into distances for one choice of ignored pallets, gates and
 * plates. Clearance answers from the last such computation and gives 0 after a Reset until the
 * next one.
 */
#include "autopilot/FloorGrid.h"

#include <algorithm>
#include <cmath>

void FloorGrid::Reset(float minX, float minZ, float maxX, float maxZ) {
    minX_ = minX;
    minZ_ = minZ;
    // Rounded up so that the far edge is covered: 1.25 m gives 13 cells. There is at least one
    // cell each way, even for an empty extent.
    nx_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / kCell)));
    nz_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / kCell)));
    cells_.assign(static_cast<size_t>(nx_) * nz_, kFree);
    clearance_.assign(cells_.size(), 0.0f);
}

// The indices are filled in even when the result is false, and Mark relies on that to clip. Floor
// puts a point just below the minimum at -1, where a plain cast would give 0.
bool FloorGrid::Index(float x, float z, int& ix, int& iz) const {
    ix = static_cast<int>(std::floor((x - minX_) / kCell));
    iz = static_cast<int>(std::floor((z - minZ_) / kCell));
    return ix >= 0 && iz >= 0 && ix < nx_ && iz < nz_;
}

void FloorGrid::Mark(const Bounds& box, int16_t what, float grow) {
    const Vector3 lo = box.min(), hi = box.max();
    int x0, z0, x1, z1;
    Index(lo.x - grow, lo.z - grow, x0, z0);
    // A box ending on a cell's edge does not reach into that cell.
    Index(hi.x + grow - 1e-4f, hi.z + grow - 1e-4f, x1, z1);
    // A box hanging over the edge is clipped; one wholly outside leaves an empty range and marks
    // nothing.
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, nx_ - 1), z1 = std::min(z1, nz_ - 1);
    for (int iz = z0; iz <= z1; ++iz) {
        for (int ix = x0; ix <= x1; ++ix) {
            int16_t& cell = cells_[static_cast<size_t>(iz) * nx_ + ix];
            // A fixed obstacle stays one; a pallet standing on a belt is still a pallet.
            if (cell == kFree || (cell != kSolid && what != kFree)) cell = what;
        }
    }
}

bool FloorGrid::Blocks(int16_t what, const std::vector<int>& ignoredPallets, bool gatesOpen, bool platesOpen) const {
    if (what == kFree) return false;
    if (what == kGate) return !gatesOpen;
    if (what == kPlate) return !platesOpen;
    // A cell of 103 is pallet 3, which lets the route through only when 3 is in the list.
    if (what >= kPallet) return std::find(ignoredPallets.begin(), ignoredPallets.end(), what - kPallet) == ignoredPallets.end();
    return true;
}

// Two passes of a chamfer transform: close enough to the true distance for
// a footprint made of discs, and linear in the number of cells.
bool FloorGrid::HasPlates() const { return std::find(cells_.begin(), cells_.end(), kPlate) != cells_.end(); }

void FloorGrid::ComputeClearance(const std::vector<int>& ignoredPallets, bool gatesOpen, bool platesOpen) {
    const float big = 1e6f, straight = kCell, diagonal = kCell * 1.41421356f;
    for (size_t i = 0; i < cells_.size(); ++i) clearance_[i] = Blocks(cells_[i], ignoredPallets, gatesOpen, platesOpen) ? 0 : big;
    auto at = [&](int ix, int iz) -> float& { return clearance_[static_cast<size_t>(iz) * nx_ + ix]; };
    for (int iz = 0; iz < nz_; ++iz) {
        for (int ix = 0; ix < nx_; ++ix) {
            float& d = at(ix, iz);
            if (ix > 0) d = std::min(d, at(ix - 1, iz) + straight);
            if (iz > 0) {
                d = std::min(d, at(ix, iz - 1) + straight);
                if (ix > 0) d = std::min(d, at(ix - 1, iz - 1) + diagonal);
                if (ix + 1 < nx_) d = std::min(d, at(ix + 1, iz - 1) + diagonal);
            }
        }
    }
    // The first pass only brought distances from lower rows and from the left; this one runs
    // backwards over its results to bring in the rest.
    for (int iz = nz_ - 1; iz >= 0; --iz) {
        for (int ix = nx_ - 1; ix >= 0; --ix) {
            float& d = at(ix, iz);
            if (ix + 1 < nx_) d = std::min(d, at(ix + 1, iz) + straight);
            if (iz + 1 < nz_) {
                d = std::min(d, at(ix, iz + 1) + straight);
                if (ix + 1 < nx_) d = std::min(d, at(ix + 1, iz + 1) + diagonal);
                if (ix > 0) d = std::min(d, at(ix - 1, iz + 1) + diagonal);
            }
        }
    }
}

float FloorGrid::Clearance(float x, float z) const {
    int ix, iz;
    return Index(x, z, ix, iz) ? clearance_[static_cast<size_t>(iz) * nx_ + ix] : 0.0f;
}

// Outside the grid counts as solid, in keeping with the zero clearance there.
int16_t FloorGrid::At(float x, float z) const {
    int ix, iz;
    return Index(x, z, ix, iz) ? cells_[static_cast<size_t>(iz) * nx_ + ix] : kSolid;
}
