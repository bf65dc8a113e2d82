/*
 * Turns a dry stereo signal into reverberation only, for the caller to mix back in. Process folds
 * the input to mono, sums the combs of each side, then runs that sum through the all-passes in
 * turn. The delay lines keep their contents between calls, so a second Process starts with the
 * first one's tail.
 */
#include "Reverb.h"

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so echoes do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
// Extra samples on side 1, before scaling: its first comb is 1139 long against 1116, so the two
// sides differ although both get the same input.
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(int rate, double size, double decay, double damping)
    : feedback_(static_cast<float>(decay)), damping_(static_cast<float>(damping)) {
    // Must leave even the shortest line, 225, at least one sample, since the loops read the buffer
    // unconditionally.
    const double scale = size * rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int length : kCombLengths) {
            combs_[side].push_back(Line{std::vector<float>(static_cast<std::size_t>((length + side * kStereoSpread) * scale))});
        }
        for (int length : kAllPassLengths) {
            allPasses_[side].push_back(Line{std::vector<float>(static_cast<std::size_t>((length + side * kStereoSpread) * scale))});
        }
    }
}

void Reverb::Comb(Line& line, const std::vector<float>& in, std::vector<float>& sum) const {
    float* buffer = line.buffer.data();
    const std::size_t size = line.buffer.size();
    std::size_t at = line.at;
    float state = line.filterState;
    for (std::size_t f = 0; f < in.size(); ++f) {
        const float out = buffer[at];
        state = out * (1.0f - damping_) + state * damping_;
        // With feedback 0.8 and no damping, a single 1 returns as 1, 0.8, 0.64 at successive line
        // lengths.
        buffer[at] = in[f] + state * feedback_;
        if (++at == size) at = 0;
        sum[f] += out;
    }
    line.at = at;
    line.filterState = state;
}

void Reverb::AllPass(Line& line, std::vector<float>& signal) {
    float* buffer = line.buffer.data();
    const std::size_t size = line.buffer.size();
    std::size_t at = line.at;
    for (float& x : signal) {
        const float delayed = buffer[at];
        buffer[at] = x + delayed * 0.5f;
        if (++at == size) at = 0;
        // A lone 1 leaves as -1 at once, then as 1, 0.5, 0.25 at successive line lengths.
        x = delayed - x;
    }
    line.at = at;
}

Signal Reverb::Process(const Signal& dry) {
    // One delay line at a time over the whole signal keeps each loop small and its line in cache.
    std::vector<float> in(dry.FrameCount());
    for (std::size_t f = 0; f < in.size(); ++f) in[f] = (dry.At(f, 0) + dry.At(f, 1)) * 0.015f;  // the combs add up
    Signal wet(dry.Rate(), 2, dry.Seconds());
    for (int side = 0; side < 2; ++side) {
        std::vector<float> sum(in.size(), 0.0f);
        for (Line& comb : combs_[side]) Comb(comb, in, sum);
        for (Line& pass : allPasses_[side]) AllPass(pass, sum);
        for (std::size_t f = 0; f < sum.size(); ++f) wet.At(f, side) = sum[f];
    }
    return wet;
}
