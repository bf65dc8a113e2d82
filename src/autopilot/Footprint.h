// The forklift's outline for route checks, as a few discs along its length
// (and, while it carries one, along the pallet on its forks).
#pragma once
#include <algorithm>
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
    // Close to the forklift's own outline (the body 0.96 m wide from 0.98 m
    // behind its middle to 0.71 m ahead, the forks 0.82 m wide to 1.9 m
    // ahead), with a few centimetres for the swing of a turn: for a stand
    // the roomy outline fits nowhere near.
    static Footprint Snug() { return {{{-0.7f, 0.58f}, {-0.1f, 0.58f}, {0.5f, 0.58f}, {1.05f, 0.52f}, {1.65f, 0.52f}}}; }
    static Footprint SnugBody() { return {{{-0.7f, 0.58f}, {-0.1f, 0.58f}, {0.5f, 0.58f}}}; }
    // The same discs no wider than the forklift's own outline needs (with
    // the search's margin): for a way out where the roomy outline is boxed in.
    Footprint Slimmer() const {
        Footprint f = *this;
        for (Disc& d : f.discs) d.radius = std::min(d.radius, 0.62f);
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
