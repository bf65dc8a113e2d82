// The forklift's outline for route checks, as a few discs along its length
// (and, while it carries one, along the pallet on its forks).
#pragma once
#include <vector>

struct Footprint {
    struct Disc {
        float along = 0, radius = 0;  // metres ahead of the forklift's middle
    };
    std::vector<Disc> discs;

    // The empty forklift: 1.4 m wide, 1.3 m behind and 2.1 m ahead of its middle.
    static Footprint Forklift() { return {{{-0.72f, 0.8f}, {0.05f, 0.8f}, {0.85f, 0.8f}, {1.6f, 0.55f}}}; }
    // Without the forks: where the forks may reach into the pockets of the
    // pallet the forklift lines up for.
    static Footprint Body() {
        Footprint f = Forklift();
        f.discs.pop_back();
        return f;
    }
    // With a load whose centre lies `loadAlong` ahead and which reaches
    // `loadRadius` from its centre.
    static Footprint Carrying(float loadAlong, float loadRadius) {
        Footprint f = Forklift();
        f.discs.back() = {loadAlong - 0.3f, loadRadius};
        f.discs.push_back({loadAlong + 0.3f, loadRadius});
        return f;
    }
};
