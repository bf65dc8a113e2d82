// Oscillators, envelopes and small helpers shared by every instrument.
#pragma once
#include <cmath>
#include <numbers>
#include <vector>

using Mono = std::vector<float>;

inline constexpr double kTau = 2.0 * std::numbers::pi;

namespace Dsp {
inline constexpr int kSineTableSize = 4096;
extern const float* const kSineTable;  // kSineTableSize + 1 entries, one cycle

// The fraction of a phase in cycles. Casting instead of std::floor keeps
// this inline on every x86-64 (floor is a library call without SSE4.1).
inline double Wrap(double cycles) {
    const double w = cycles - static_cast<double>(static_cast<long long>(cycles));
    return w < 0.0 ? w + 1.0 : w;
}

// Sine of a phase given in cycles, from a table: much cheaper than std::sin
// and accurate to about 1e-6.
inline float Sin(double cycles) {
    const double x = Wrap(cycles) * kSineTableSize;
    const auto i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * frac;
}
// Band-limited sawtooth and pulse from a phase in cycles, using the phase
// step per sample to round off the jumps (polyBLEP).
float Saw(double cycles, double step);
float Pulse(double cycles, double step, double width);

// Exponential decay that falls by 60 dB after `t60` seconds.
inline float Decay(double t, double t60) { return static_cast<float>(std::exp(-6.9078 * t / t60)); }
// A quick fade at both ends of a segment, so nothing starts or stops with a click.
float EdgeFade(double t, double length, double fade);

double MidiToHz(double note);
inline float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }
inline std::size_t Frames(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }
}  // namespace Dsp
