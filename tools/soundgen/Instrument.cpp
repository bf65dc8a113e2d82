/*
 * Synthesises single notes and drum hits as mono buffers of float samples. Each instrument gets a
 * buffer long enough for the note and its fall, fills it from sines, saws, pulses or noise, shapes
 * it with envelopes and scales it by velocity. Struck sounds are built on Partials and several
 * noise sounds on NoiseBurst, while the sustained instruments run their own loops. Phases, filters
 * and envelopes are local to a call and must advance once per sample; the only changing state that
 * passes between calls is the caller's Rng.
 */
#include "Instrument.h"

#include <algorithm>
#include <array>

#include "Envelope.h"
#include "Filter.h"

namespace {
// Higher notes of struck instruments ring shorter.
double RingScale(double hz) { return std::clamp(std::pow(440.0 / hz, 0.35), 0.45, 1.8); }

Mono Silence(int rate, double seconds) { return Mono(Dsp::Frames(seconds, rate), 0.0f); }

double Seconds(std::size_t i, int rate) { return static_cast<double>(i) / rate; }

// Pitch factor of a vibrato that fades in after `delay` seconds.
double Vibrato(double t, double delay, double hz, double depth) {
    // The depth ramps from 0 to full over 0.2 s, so with a delay of 0.12 it is half in at 0.22 s.
    // The result multiplies a frequency: a depth of 0.004 gives 0.996 to 1.004.
    const double fadeIn = std::clamp((t - delay) / 0.2, 0.0, 1.0);
    return 1.0 + depth * fadeIn * Dsp::Sin(hz * t);
}

// A few milliseconds of soft noise: the felt or hammer touching the bar.
void AddStrike(Mono& out, int rate, double hz, double gain, Rng& rng) {
    Filter tone(Filter::Kind::BandPass, hz, 0.9, rate);
    const std::size_t n = std::min(out.size(), Dsp::Frames(0.006, rate));
    for (std::size_t i = 0; i < n; ++i) {
        out[i] += static_cast<float>(gain) * tone.Process(rng.Noise()) * Dsp::Decay(Seconds(i, rate), 0.006);
    }
}
}  // namespace

namespace Instrument {
// Sums decaying sines, each with its own envelope, into a buffer as long as the slowest one plus
// 10 ms. An empty list gives just those 10 ms of silence. Gains are added as they stand, so the
// sum may exceed 1.
Mono Partials(int rate, double hz, std::span<const Partial> partials, double attack) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.t60);
    Mono out = Silence(rate, longest + 0.01);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // At 48 kHz the limit is 21600 Hz, so Marimba's 9.6 partial drops out from 2250 Hz
        // upwards.
        if (f >= rate * 0.45) continue;  // would alias
        // By t60 a partial is about 60 dB down, so little is lost by stopping there.
        const std::size_t n = std::min(out.size(), Dsp::Frames(p.t60, rate));
        Envelope env(attack, 0.0, p.t60, rate);
        const auto gain = static_cast<float>(p.gain);
        for (std::size_t i = 0; i < n; ++i) out[i] += gain * env.Next() * Dsp::Sin(f * Seconds(i, rate));
    }
    return out;
}

// Velocity acts twice on the upper partials and the strike, once in their gains and once in the
// final scaling, so soft notes are duller: at 0.5 the fundamental is halved but the 3.93 partial
// falls to a quarter.
Mono Marimba(int rate, double hz, double velocity) {
    const double r = RingScale(hz);
    const Partial partials[] = {{1.0, 1.0, 1.1 * r}, {3.93, 0.28 * velocity, 0.22 * r}, {9.6, 0.08 * velocity, 0.07 * r}};
    Mono out = Partials(rate, hz, partials, 0.0015);
    // The seed comes from the pitch in thousandths of a hertz, so repeats of one note get the same
    // strike noise and no Rng has to be passed in.
    Rng rng(static_cast<std::uint64_t>(hz * 1000));
    AddStrike(out, rate, 2500.0, 0.15 * velocity, rng);
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}

// Velocity scales only the finished note, so unlike in Marimba the balance of the partials does
// not change with loudness.
Mono Glockenspiel(int rate, double hz, double velocity) {
    const double r = RingScale(hz);
    const Partial partials[] = {
        {1.0, 1.0, 1.8 * r}, {2.76, 0.35, 0.7 * r}, {5.40, 0.16, 0.35 * r}, {8.93, 0.07, 0.18 * r}};
    Mono out = Partials(rate, hz, partials, 0.001);
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}

Mono Celesta(int rate, double hz, double velocity) {
    const double r = RingScale(hz);
    const Partial partials[] = {{1.0, 1.0, 1.3 * r}, {2.0, 0.22, 0.5 * r}, {3.0, 0.07, 0.25 * r}, {4.17, 0.05, 0.12 * r}};
    Mono out = Partials(rate, hz, partials, 0.003);
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}

Mono ElectricPiano(int rate, double hz, double length, double velocity) {
    // Two-operator FM at 1:1: bright when struck, mellowing as the index falls.
    const double ring = 2.8 * RingScale(hz);
    const double release = 0.25;
    // The release falls 60 dB per 0.25 s, so 1.5 times that leaves the note at least about 90 dB
    // down when the buffer ends.
    Mono out = Silence(rate, length + release * 1.5);
    const double tineHz = hz * 7.0;
    const double tineGain = tineHz < rate * 0.4 ? 0.06 * velocity : 0.0;
    Envelope brightness = Envelope::Decay(1.0, rate), tineFall = Envelope::Decay(0.25, rate);
    Envelope held(0.002, length, release, rate), ringing = Envelope::Decay(ring, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // Sin counts phase in cycles, so the index in radians is divided by kTau. It sinks from
        // 1.3 * velocity + 0.12 towards 0.12.
        const double index = (1.3 * velocity * brightness.Next() + 0.12) / kTau;
        const double body = Dsp::Sin(hz * t + index * Dsp::Sin(hz * t));
        const double tine = tineGain * tineFall.Next() * Dsp::Sin(tineHz * t);
        out[i] = static_cast<float>((body + tine) * held.Next() * ringing.Next() * velocity);
    }
    return out;
}

Mono Pluck(int rate, double hz, double length, double velocity, Rng& rng) {
    // Karplus-Strong string: a burst of noise circulating in a delay line
    // whose averaging filter takes the highs away pass by pass.
    const double delay = rate / hz - 0.5;
    // At 48 kHz and 440 Hz the delay is 108.59 samples; the averaging filter adds the missing half
    // to reach 109.09. The line gets 110 slots, enough for the blended neighbours 108 and 109
    // samples back.
    const auto size = static_cast<std::size_t>(delay) + 2;
    std::vector<float> line(size);
    OnePole soften(std::min(hz * 6.0, 6000.0), rate);
    for (float& v : line) v = soften.LowPass(rng.Noise());
    Mono out = Silence(rate, length + 0.3);
    const double frac = delay - std::floor(delay);
    const std::size_t whole = static_cast<std::size_t>(delay);
    // The string passes through the loop about hz times a second, so hz * T passes of this factor
    // make 60 dB in T seconds. At 440 Hz, 2.5 s is 1100 passes at about 0.9937 each; damped makes
    // the same fall in 0.12 s, 52.8 passes at about 0.877.
    const float sustain = static_cast<float>(std::pow(0.001, 1.0 / (hz * 2.5 * RingScale(hz))));
    const float damped = static_cast<float>(std::pow(0.001, 1.0 / (hz * 0.12)));
    // The read point trails the write point by the whole part of the delay.
    std::size_t write = 0, read = size - whole;
    float previous = 0.0f;
    const double total = Seconds(out.size(), rate);
    const std::size_t held = Dsp::Frames(length, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // older lies one sample further back than read. Weighting it by frac gives a delay between
        // whole samples, without which high notes would be out of tune.
        const std::size_t older = read == 0 ? size - 1 : read - 1;
        const float delayed = static_cast<float>(line[read] * (1.0 - frac) + line[older] * frac);
        const float y = 0.5f * (delayed + previous) * (i < held ? sustain : damped);
        previous = delayed;
        line[write] = y;
        if (++write == size) write = 0;
        if (++read == size) read = 0;
        // Velocity and the fade touch only the output, not the value stored in the line, so they
        // do not alter how the string rings.
        out[i] = y * static_cast<float>(velocity) * Dsp::EdgeFade(Seconds(i, rate), total, 0.002);
    }
    return out;
}

Mono Pad(int rate, double hz, double length, double velocity) {
    const double release = 0.9;
    Mono out = Silence(rate, length + release * 1.2);
    // The phase offsets of d * 17.0, which are -0.102, 0 and 0.0935 cycles, keep the three saws
    // from jumping together at the start.
    const double detune[] = {-0.006, 0.0, 0.0055};
    Filter warm(Filter::Kind::LowPass, std::min(hz * 5.0, 2200.0), 0.6, rate);
    const double step = hz / rate;
    // The envelope completes its 0.35 s rise before it falls, so a shorter note still reaches full
    // level.
    Envelope env(0.35, length, release, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        float v = 0.0f;
        for (double d : detune) v += Dsp::Saw(hz * (1.0 + d) * t + d * 17.0, step);
        const float level = env.Next() * Dsp::EdgeFade(t, Seconds(out.size(), rate), 0.01);
        out[i] = warm.Process(v * 0.33f) * level * static_cast<float>(velocity);
    }
    return out;
}

Mono Bass(int rate, double hz, double length, double velocity) {
    const double release = 0.06;
    Mono out = Silence(rate, length + release * 3.0);
    // This cutoff is replaced at i = 0 before a sample passes: it starts at 7.5 times hz and sinks
    // towards 1.5 times hz.
    Filter tone(Filter::Kind::LowPass, hz * 8.0, 0.9, rate);
    const double step = hz / rate;
    Envelope env(0.004, length, release, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // The plucked edge closes quickly; retuning every 32 samples is smooth enough.
        if (i % 32 == 0) tone.Set(Filter::Kind::LowPass, hz * (1.5 + 6.0 * Dsp::Decay(t, 0.35)), 0.9, rate);
        const float body = Dsp::Sin(hz * t) + 0.25f * Dsp::Sin(2.0 * hz * t);
        const float edge = tone.Process(Dsp::Saw(hz * t, step)) * 0.45f;
        const float level = env.Next() * Dsp::EdgeFade(t, Seconds(out.size(), rate), 0.003);
        out[i] = (body + edge) * level * static_cast<float>(velocity);
    }
    return out;
}

Mono Whistle(int rate, double hz, double length, double velocity, Rng& rng) {
    const double release = 0.08;
    Mono out = Silence(rate, length + release * 3.0);
    Filter breath(Filter::Kind::BandPass, hz * 2.0, 3.0, rate);
    double phase = 0.0;
    Envelope env(0.03, length, release, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // Phase is summed step by step because the pitch moves; hz * t with a changing hz would
        // swing further the longer the note lasts.
        phase += hz * Vibrato(t, 0.12, 5.5, 0.004) / rate;
        const float tone = Dsp::Sin(phase) + 0.07f * Dsp::Sin(2.0 * phase) + 0.03f * Dsp::Sin(3.0 * phase);
        const float air = breath.Process(rng.Noise()) * 0.12f;
        const float level = env.Next() * Dsp::EdgeFade(t, Seconds(out.size(), rate), 0.003);
        out[i] = (tone + air) * level * static_cast<float>(velocity);
    }
    return out;
}

Mono SquareLead(int rate, double hz, double length, double velocity) {
    const double release = 0.07;
    Mono out = Silence(rate, length + release * 3.0);
    Filter soft(Filter::Kind::LowPass, std::min(hz * 4.0, 3200.0), 0.7, rate);
    double phase = 0.0;
    Envelope env(0.008, length, release, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // The same step moves the phase and tells Pulse how wide to round its edges, so the
        // smoothing follows the vibrato.
        const double step = hz * Vibrato(t, 0.15, 5.2, 0.005) / rate;
        phase += step;
        const float level = env.Next() * Dsp::EdgeFade(t, Seconds(out.size(), rate), 0.003);
        out[i] = soft.Process(Dsp::Pulse(phase, step, 0.3)) * 0.6f * level * static_cast<float>(velocity);
    }
    return out;
}

Mono Kick(int rate, double velocity) {
    Mono out = Silence(rate, 0.4);
    double phase = 0.0;
    Envelope sweep = Envelope::Decay(0.12, rate), body = Envelope::Decay(0.38, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // The pitch drops from 135 Hz at the hit to about 45 Hz after 0.12 s.
        phase += (45.0 + 90.0 * sweep.Next()) / rate;
        // The click climbs until the two slopes cross at about 0.26 ms, peaks near 0.22 and is
        // back at 0 by 2 ms.
        const float click = t < 0.002 ? static_cast<float>(std::min(t / 0.0003, 1.0 - t / 0.002)) * 0.25f : 0.0f;
        out[i] = (Dsp::Sin(phase) * body.Next() + click) * static_cast<float>(velocity) * Dsp::EdgeFade(t, 0.4, 0.001);
    }
    return out;
}

Mono NoiseBurst(int rate, double hz, double q, double attack, double t60, Rng& rng) {
    Mono out = Silence(rate, attack + t60);
    Filter band(Filter::Kind::BandPass, hz, q, rate);
    // Passing attack as the length too ends the hold as the rise finishes, so the fall fills the
    // remaining t60 and the burst ends about 60 dB down.
    Envelope env(attack, attack, t60, rate);
    for (float& v : out) v = band.Process(rng.Noise()) * env.Next();
    return out;
}

Mono Snare(int rate, double velocity, Rng& rng) {
    Mono out = NoiseBurst(rate, 2200.0, 0.6, 0.001, 0.2, rng);
    Envelope tone = Envelope::Decay(0.09, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = (out[i] * 0.9f + 0.55f * Dsp::Sin(185.0 * Seconds(i, rate)) * tone.Next()) * static_cast<float>(velocity);
    }
    return out;
}

Mono Clap(int rate, double velocity, Rng& rng) {
    Mono out = Silence(rate, 0.25);
    Filter band(Filter::Kind::BandPass, 1300.0, 1.1, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i, rate);
        // Three quick slaps, then the room.
        double env = 0.0;
        for (double at : {0.0, 0.009, 0.018}) {
            // Taking the larger value instead of the sum keeps the envelope at or below 1: at 10
            // ms the first slap is at 0.003 and the second at 0.56, so 0.56 wins.
            if (t >= at && t < 0.027) env = std::max(env, static_cast<double>(Dsp::Decay(t - at, 0.012)));
        }
        if (t >= 0.027) env = 0.8 * Dsp::Decay(t - 0.027, 0.16);
        out[i] = band.Process(rng.Noise()) * static_cast<float>(env * velocity * 1.6);
    }
    return out;
}

Mono HiHat(int rate, bool open, double velocity, Rng& rng) {
    const double t60 = open ? 0.35 : 0.05;
    Mono out = Silence(rate, t60 + 0.005);
    Filter high(Filter::Kind::HighPass, 7000.0, 0.7, rate);
    Filter sheen(Filter::Kind::Peak, 10500.0, 1.0, rate, 6.0);
    Envelope env = Envelope::Decay(t60, rate);
    for (float& v : out) v = sheen.Process(high.Process(rng.Noise())) * env.Next() * static_cast<float>(velocity * 0.6);
    return out;
}

Mono Shaker(int rate, double velocity, Rng& rng) {
    // The 12 ms attack makes the noise swell in, where Snare's 1 ms makes it hit at once.
    Mono out = NoiseBurst(rate, 5500.0, 1.4, 0.012, 0.06, rng);
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}

Mono Rim(int rate, double velocity, Rng& rng) {
    const Partial partials[] = {{1.0, 1.0, 0.05}, {2.37, 0.45, 0.03}, {4.1, 0.2, 0.015}};
    Mono out = Partials(rate, 830.0, partials, 0.0005);
    AddStrike(out, rate, 4000.0, 0.3, rng);
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}

Mono SleighBells(int rate, double velocity, Rng& rng) {
    // The same strap every time: the bells' pitches come from a fixed seed,
    // the shake (which bells ring, and when) from the caller's.
    static const std::array<double, 7> kBells = [] {
        Rng tuning(0x5EE1B311);
        std::array<double, 7> hz{};
        for (double& f : hz) f = tuning.Range(2900.0, 6200.0);
        return hz;
    }();
    Mono out = Silence(rate, 0.16);
    for (double bellHz : kBells) {
        if (!rng.Chance(0.75)) continue;
        const double at = rng.Range(0.0, 0.022);
        const Partial partials[] = {{1.0, 1.0, rng.Range(0.05, 0.11)}, {1.52, 0.6, 0.05}, {2.31, 0.35, 0.035}};
        const Mono bell = Partials(rate, bellHz, partials, 0.0008);
        const std::size_t start = Dsp::Frames(at, rate);
        // The latest, longest bell ends at 0.022 + 0.11 + 0.01 = 0.142 s, inside the 0.16 s
        // buffer; the second test matters if those ranges grow.
        for (std::size_t i = 0; i < bell.size() && start + i < out.size(); ++i) {
            out[start + i] += bell[i] * static_cast<float>(rng.Range(0.15, 0.3));
        }
    }
    // The rattle draws from the same rng after the bells, so changing how many numbers they use
    // also changes this noise and whatever the caller draws next.
    const Mono rattle = NoiseBurst(rate, 8000.0, 1.0, 0.003, 0.05, rng);
    for (std::size_t i = 0; i < rattle.size() && i < out.size(); ++i) out[i] += rattle[i] * 0.25f;
    for (float& v : out) v *= static_cast<float>(velocity);
    return out;
}
}  // namespace Instrument
