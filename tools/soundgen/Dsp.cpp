/*
 * Supplies the sine table, band-limited saw and pulse, edge fade and note-to-frequency conversion
 * for rendering sounds. Saw and Pulse wrap the phase, form the naive wave and let PolyBlep smooth
 * the samples within one step of a jump. kTable backs the pointer that Dsp::Sin reads.
 */
#include "Dsp.h"

#include <array>

namespace {

// The correction that turns a naive jump at phase 0 into a smooth step.
double PolyBlep(double t, double dt) {
    // At t = 0 the result is -1 and just before the wrap it nears 1, so the saw's -1 and 1 both
    // become 0 there.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

namespace Dsp {
namespace {
// The extra last entry lets Sin read i + 1 when i is 4095.
const std::array<float, kSineTableSize + 1> kTable = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTau * i / kSineTableSize));
    return t;
}();
}  // namespace

const float* const kSineTable = kTable.data();

float Saw(double cycles, double step) {
    const double t = Wrap(cycles);
    return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, step));
}

float Pulse(double cycles, double step, double width) {
    const double t = Wrap(cycles);
    double v = t < width ? 1.0 : -1.0;
    // The second term handles the falling edge, which subtracting width moves to phase 0.
    v += PolyBlep(t, step) - PolyBlep(Wrap(t - width), step);
    return static_cast<float>(v);
}

float EdgeFade(double t, double length, double fade) {
    if (t <= 0.0 || t >= length) return 0.0f;
    const double edge = std::min(t, length - t);
    if (edge >= fade) return 1.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade));
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
}  // namespace Dsp
