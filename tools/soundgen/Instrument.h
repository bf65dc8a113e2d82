// The synthesized instruments. Each renders one note (or hit) as a mono
// sound at the given rate; `velocity` 0..1 sets its strength, `length` how
// long the note is held before it is let go.
#pragma once
#include <span>

#include "Dsp.h"
#include "Rng.h"

namespace Instrument {
// One sine component of a struck or plucked sound.
struct Partial {
    double ratio;  // to the fundamental
    double gain;
    double t60;  // seconds to fall by 60 dB
};

// A sum of decaying sine partials: bells, bars, knocks.
Mono Partials(int rate, double hz, std::span<const Partial> partials, double attack = 0.002);

// Pitched instruments.
Mono Marimba(int rate, double hz, double velocity);
Mono Glockenspiel(int rate, double hz, double velocity);
Mono Celesta(int rate, double hz, double velocity);
Mono ElectricPiano(int rate, double hz, double length, double velocity);
Mono Pluck(int rate, double hz, double length, double velocity, Rng& rng);
Mono Pad(int rate, double hz, double length, double velocity);
Mono Bass(int rate, double hz, double length, double velocity);
Mono Whistle(int rate, double hz, double length, double velocity, Rng& rng);
Mono SquareLead(int rate, double hz, double length, double velocity);

// Drums and percussion.
Mono Kick(int rate, double velocity);
Mono Snare(int rate, double velocity, Rng& rng);
Mono Clap(int rate, double velocity, Rng& rng);
Mono HiHat(int rate, bool open, double velocity, Rng& rng);
Mono Shaker(int rate, double velocity, Rng& rng);
Mono Rim(int rate, double velocity, Rng& rng);
// One shake of a strap of sleigh bells.
Mono SleighBells(int rate, double velocity, Rng& rng);

// Band-passed noise with an attack and a decay: whooshes, hiss, rattles.
Mono NoiseBurst(int rate, double hz, double q, double attack, double t60, Rng& rng);
}  // namespace Instrument
