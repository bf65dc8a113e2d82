// The forklift's sounds: a small diesel, its reversing alarm and the
// hydraulics of the mast.
#include <functional>

#include "Envelope.h"
#include "Filter.h"
#include "Instrument.h"
#include "Sounds.h"

namespace {
constexpr int kRate = Sounds::kEffectRate;

struct Firing {
    double at;
    double gain;
};

// Firing times of a four-cylinder engine whose firing rate and strength
// follow the given curves; the cylinders differ a little, as real ones do.
std::vector<Firing> Firings(double from, double until, const std::function<double(double)>& hz,
                            const std::function<double(double)>& level) {
    static constexpr double kCylinderGain[] = {1.0, 0.86, 0.95, 0.8};
    static constexpr double kCylinderLate[] = {0.0, 0.0006, -0.0003, 0.0004};
    std::vector<Firing> firings;
    int cylinder = 0;
    for (double t = from; t < until; t += 1.0 / hz(t), cylinder = (cylinder + 1) % 4) {
        firings.push_back({t + kCylinderLate[cylinder], level(t) * kCylinderGain[cylinder]});
    }
    return firings;
}

// Runs a filter over a loop as if it had been playing forever: a first
// pass settles the filter, the second is kept.
void FilterAsLoop(Mono& x, Filter filter) {
    for (float v : x) filter.Process(v);
    for (float& v : x) v = filter.Process(v);
}

// The engine's voice: each firing a soft knock plus a rattle of noise,
// shaped by the resonances of the block and the body. With `loop` the
// result repeats seamlessly every `seconds` (firings must lie inside them).
Mono EngineVoice(double seconds, const std::vector<Firing>& firings, bool loop, std::uint64_t seed) {
    Rng rng(seed);
    const double tail = loop ? 0.1 : 0.0;
    Signal knock(kRate, 1, seconds + tail), rattle(kRate, 1, seconds + tail);
    Mono pulse(Dsp::Frames(0.003, kRate));
    for (std::size_t i = 0; i < pulse.size(); ++i) pulse[i] = Dsp::Sin(0.5 * static_cast<double>(i) / static_cast<double>(pulse.size()));
    for (const Firing& f : firings) {
        knock.Add(pulse, f.at, static_cast<float>(f.gain));
        rattle.Add(Instrument::NoiseBurst(kRate, 1400.0, 0.8, 0.0005, 0.009, rng), f.at, static_cast<float>(f.gain));
    }
    if (loop) {
        knock.FoldIntoLoop(seconds);
        rattle.FoldIntoLoop(seconds);
    }
    const Mono excitation = knock.Channel(0), noise = rattle.Channel(0);
    struct Resonance {
        double hz, q, gain;
        bool fromNoise;
    };
    // The low body thumps; the noise rings the injectors' clatter that
    // makes a diesel recognisable, and carries on small speakers.
    static constexpr Resonance kBody[] = {{90.0, 2.2, 0.8, false},   {190.0, 3.0, 0.75, false}, {430.0, 4.0, 0.5, false},
                                          {1150.0, 2.0, 2.6, true}, {2600.0, 3.0, 1.3, true}};
    Mono out(excitation.size(), 0.0f);
    for (const Resonance& r : kBody) {
        Mono band = r.fromNoise ? noise : excitation;
        const Filter filter(Filter::Kind::BandPass, r.hz, r.q, kRate);
        if (loop) {
            FilterAsLoop(band, filter);
        } else {
            Filter f = filter;
            for (float& v : band) v = f.Process(v);
        }
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += band[i] * static_cast<float>(r.gain);
    }
    // A touch of saturation gives the knocks their grit.
    float peak = 1e-9f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    for (float& v : out) v = std::tanh(1.8f * v / peak);
    return out;
}

Signal FromMono(const Mono& sound, double seconds) {
    Signal s(kRate, 1, seconds);
    s.Add(sound, 0.0, 1.0f);
    return s;
}

// A whine whose partials sit on whole cycles of `loopSeconds`, wobbling in
// pitch `wobbleHz` times a second (also whole cycles): loops seamlessly.
void AddWhine(Mono& out, double hz, const std::vector<double>& harmonicGains, double wobbleHz, double depth) {
    for (std::size_t h = 0; h < harmonicGains.size(); ++h) {
        const double f = hz * static_cast<double>(h + 1);
        const double swing = depth * f / wobbleHz;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(harmonicGains[h]) * Dsp::Sin(f * t + swing * Dsp::Sin(wobbleHz * t) / kTau);
        }
    }
}

// Noise that repeats every loop, filtered as if it had always been running.
Mono LoopedHiss(std::size_t frames, double hz, double q, std::uint64_t seed) {
    Rng rng(seed);
    Mono noise(frames);
    for (float& v : noise) v = rng.Noise();
    FilterAsLoop(noise, Filter(Filter::Kind::BandPass, hz, q, kRate));
    return noise;
}

struct MotorSound {
    double humHz, whineHz;
    std::vector<double> whineHarmonics;
    double hissHz, hissQ, hissGain;
    double pulseHz, pulseDepth;  // amplitude pulsing, whole cycles per loop
};

Signal Motor(const MotorSound& m, std::uint64_t seed) {
    constexpr double kLoop = 2.0;
    Mono out(Dsp::Frames(kLoop, kRate), 0.0f);
    AddWhine(out, m.humHz, {0.35, 0.12}, 1.0, 0.002);
    AddWhine(out, m.whineHz, m.whineHarmonics, 3.0, 0.006);
    const Mono hiss = LoopedHiss(out.size(), m.hissHz, m.hissQ, seed);
    const Mono gurgle = LoopedHiss(out.size(), 320.0, 2.0, seed + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float pulse = 1.0f - static_cast<float>(m.pulseDepth) * (0.5f + 0.5f * Dsp::Sin(m.pulseHz * t));
        out[i] = (out[i] + hiss[i] * static_cast<float>(m.hissGain) + gurgle[i] * 0.25f) * pulse;
    }
    return FromMono(out, kLoop);
}

// A pitch glide of a motor winding up or down, faded in and out.
Mono Glide(double seconds, double fromHz, double toHz, double gain) {
    Mono out(Dsp::Frames(seconds, kRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        phase += (fromHz + (toHz - fromHz) * x) / kRate;
        const float shape = static_cast<float>(std::sin(std::numbers::pi * x));
        out[i] = static_cast<float>(gain) * shape * (Dsp::Sin(phase) + 0.4f * Dsp::Sin(2.0 * phase) + 0.15f * Dsp::Sin(3.0 * phase));
    }
    return out;
}
}  // namespace

namespace Sounds {
Signal EngineIdle() {
    constexpr double kLoop = 2.0, kFiringHz = 30.0;  // 60 firings per loop
    const auto firings = Firings(0.0, kLoop - 1e-6, [](double) { return kFiringHz; },
                                 [](double t) { return 1.0 + 0.06 * Dsp::Sin(t / kLoop * 2.0); });
    return FromMono(EngineVoice(kLoop, firings, true, 11), kLoop);
}

Signal EngineStart() {
    constexpr double kLength = 1.7, kCatch = 0.55;
    Signal out(kRate, 1, kLength);
    // The starter motor cranks against the compression strokes.
    Mono starter(Dsp::Frames(kCatch + 0.08, kRate));
    Filter dull(Filter::Kind::LowPass, 1100.0, 0.7, kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < starter.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 150.0 + 45.0 * t / kCatch;
        phase += hz / kRate;
        const float strokes = 0.55f + 0.45f * std::max(0.0f, Dsp::Sin(8.5 * t));
        const float fade = Dsp::EdgeFade(t, static_cast<double>(starter.size()) / kRate, 0.04);
        starter[i] = dull.Process(Dsp::Saw(phase, hz / kRate)) * strokes * fade * 0.5f;
    }
    out.Add(starter, 0.0, 1.0f);
    // It catches: firings race up past idle and settle back to it.
    auto hz = [](double t) {
        const double x = t - kCatch;
        return 30.0 + 20.0 * std::sin(std::min(x / 0.45, 1.0) * std::numbers::pi / 2.0) * std::exp(-std::max(0.0, x - 0.4) * 4.0) -
               16.0 * std::exp(-x * 9.0);
    };
    auto level = [](double t) { return t < 1.15 ? 1.0 : std::max(0.0, 1.0 - (t - 1.15) / 0.55); };
    const auto firings = Firings(kCatch, kLength - 0.05, hz, level);
    out.Add(EngineVoice(kLength, firings, false, 12), 0.0, 0.9f);
    return out;
}

Signal EngineStop() {
    constexpr double kLength = 1.25;
    Signal out(kRate, 1, kLength);
    auto hz = [](double t) { return 7.0 + 23.0 * std::exp(-t * 2.6); };
    auto level = [](double t) { return std::max(0.0, 1.0 - t * 0.85); };
    out.Add(EngineVoice(kLength, Firings(0.0, 0.85, hz, level), false, 13), 0.0, 1.0f);
    // The block rocks once on its mounts as it stops.
    const Instrument::Partial shudder[] = {{1.0, 1.0, 0.22}, {2.6, 0.3, 0.08}};
    out.Add(Instrument::Partials(kRate, 52.0, shudder, 0.01), 0.86, 0.9f);
    Rng rng(14);
    out.Add(Instrument::NoiseBurst(kRate, 700.0, 1.2, 0.002, 0.12, rng), 0.87, 0.35f);
    return out;
}

Signal ReverseBeep() {
    constexpr double kLoop = 1.0, kBeep = 0.5, kHz = 1150.0;
    Mono beep(Dsp::Frames(kBeep, kRate));
    for (std::size_t i = 0; i < beep.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float tone = Dsp::Sin(kHz * t) + 0.22f * Dsp::Sin(3.0 * kHz * t) + 0.08f * Dsp::Sin(5.0 * kHz * t);
        beep[i] = tone * Dsp::EdgeFade(t, kBeep, 0.008);
    }
    return FromMono(beep, kLoop);
}

Signal ForkLiftMotor() { return Motor({100.0, 560.0, {0.5, 0.22, 0.1, 0.04}, 2300.0, 0.7, 0.5, 4.0, 0.08}, 21); }

Signal ForkTiltMotor() { return Motor({100.0, 430.0, {0.4, 0.25, 0.12}, 3600.0, 1.1, 0.9, 5.0, 0.25}, 22); }

Signal ForkStart() {
    constexpr double kLength = 0.35;
    Signal out(kRate, 1, kLength);
    Rng rng(31);
    const Instrument::Partial valve[] = {{1.0, 1.0, 0.035}, {1.73, 0.6, 0.025}, {2.91, 0.35, 0.015}};
    out.Add(Instrument::Partials(kRate, 2300.0, valve, 0.0003), 0.0, 0.5f);
    out.Add(Instrument::NoiseBurst(kRate, 4500.0, 0.8, 0.0003, 0.01, rng), 0.0, 0.6f);
    const Instrument::Partial solenoid[] = {{1.0, 1.0, 0.08}, {2.2, 0.4, 0.04}};
    out.Add(Instrument::Partials(kRate, 140.0, solenoid, 0.001), 0.004, 0.8f);
    out.Add(Glide(0.3, 250.0, 560.0, 0.18), 0.03, 1.0f);
    return out;
}

Signal ForkStop() {
    constexpr double kLength = 0.5;
    Signal out(kRate, 1, kLength);
    Rng rng(32);
    const Instrument::Partial thud[] = {{1.0, 1.0, 0.16}, {2.1, 0.35, 0.07}};
    out.Add(Instrument::Partials(kRate, 80.0, thud, 0.001), 0.0, 1.0f);
    out.Add(Instrument::NoiseBurst(kRate, 500.0, 0.7, 0.001, 0.06, rng), 0.0, 0.6f);
    const Instrument::Partial ring[] = {{1.0, 1.0, 0.28}, {2.33, 0.55, 0.17}, {3.71, 0.3, 0.1}};
    out.Add(Instrument::Partials(kRate, 640.0, ring, 0.0005), 0.002, 0.22f);
    out.Add(Glide(0.2, 560.0, 200.0, 0.12), 0.0, 1.0f);
    return out;
}
}  // namespace Sounds
