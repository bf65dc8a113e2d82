// A small stereo room: parallel feedback combs and series all-passes per
// side, with damped feedback so the tail darkens as it fades.
#pragma once
#include <vector>

#include "Signal.h"

class Reverb {
public:
    // `size` scales the delay lengths (1 is a medium room), `decay` is the
    // feedback (0.7..0.9), `damping` the high-frequency loss per pass (0..1).
    Reverb(int rate, double size, double decay, double damping);
    // The wet signal of `dry` (a stereo signal), same length.
    Signal Process(const Signal& dry);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float filterState = 0.0f;
    };
    void Comb(Line& line, const std::vector<float>& in, std::vector<float>& sum) const;
    static void AllPass(Line& line, std::vector<float>& signal);

    std::vector<Line> combs_[2];
    std::vector<Line> allPasses_[2];
    float feedback_;
    float damping_;
};
