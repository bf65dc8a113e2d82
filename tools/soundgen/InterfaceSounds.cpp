// Clicks, pickups and the little fanfares of the menus and the summary.
// Everything sits in C major so sounds that follow each other agree.
#include "Envelope.h"
#include "Filter.h"
#include "Instrument.h"
#include "Sounds.h"

namespace {
// Signal::Add takes bare samples with no rate attached, so each sound here must be rendered at the
// same rate as the Signal it is mixed into.
constexpr int kRate = Sounds::kEffectRate;

double Note(double midi) { return Dsp::MidiToHz(midi); }

// MIDI numbers of the notes used below.
constexpr double C5 = 72, E5 = 76, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93,
                 B6 = 95, C7 = 96, D7 = 98, E7 = 100;

// A bright bell: glockenspiel and celesta struck together.
Mono Chime(double midi, double velocity) {
    // The two bells are summed, so each is struck at 0.6 of the velocity: a chime at 1.0 strikes
    // both at 0.6.
    Mono a = Instrument::Glockenspiel(kRate, Note(midi), velocity * 0.6);
    const Mono b = Instrument::Celesta(kRate, Note(midi), velocity * 0.6);
    // The bells can differ in length. Padding the first with silence keeps the loop inside its
    // bounds when the second is longer; when it is shorter, the first bell's tail stays as it is.
    a.resize(std::max(a.size(), b.size()), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) a[i] += b[i];
    return a;
}

// Noise swept through a band from one frequency to another.
Mono Whoosh(double seconds, double fromHz, double toHz, std::uint64_t seed) {
    Rng rng(seed);
    Mono out(Dsp::Frames(seconds, kRate));
    Filter band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        // The centre moves by equal ratios, so the sweep sounds even: from 350 to 2800 Hz it is
        // near 990 Hz halfway. Both frequencies must be above zero. The band is retuned once per
        // 16 samples, and the pass at i = 0 sets it before the first noise goes through.
        if (i % 16 == 0) band.Set(Filter::Kind::BandPass, fromHz * std::pow(toHz / fromHz, x), 1.4, kRate);
        // The sine brings the noise in from silence and back out; the square root leans it towards
        // the end, so it is loudest at about x = 0.58.
        out[i] = band.Process(rng.Noise()) * static_cast<float>(std::sin(std::numbers::pi * x) * std::sqrt(x + 0.05));
    }
    return out;
}

// Quiet high blips on a pentatonic scale, rising: the glitter of a reward.
void AddGlitter(Signal& out, double at, double seconds, int count, double velocity, std::uint64_t seed) {
    // C7 + 7 and D7 + 7 are G7 and A7, so the table holds only C, D, E, G and A. The modulo below
    // has to match its length.
    static constexpr double kPentatonic[] = {C7, D7, E7, G6, A6, C7 + 7, D7 + 7};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Blips are spread evenly, then pushed up to 10 ms late so they don't tick like a clock.
        // With 6 blips over 0.4 s, the last starts about 0.33 s after `at`.
        const double when = at + seconds * i / count + rng.Range(0.0, 0.01);
        // Each blip takes its own table entry or the next one. Those past the middle go up an
        // octave: with a count of 6, that is i = 4 and 5.
        const double midi = kPentatonic[(i + rng.Below(2)) % 7] + (i > count / 2 ? 12 : 0);
        out.Add(Instrument::Glockenspiel(kRate, Note(midi), velocity * rng.Range(0.5, 1.0)), when, 0.3f,
                0.0f);
    }
}

void AddChord(Signal& out, std::initializer_list<double> notes, double at, double length, double velocity) {
    for (double n : notes) out.Add(Instrument::ElectricPiano(kRate, Note(n), length, velocity), at, 0.35f);
}

// Every note is a marimba stroke doubled by a quieter chime. Notes are not cut when the next
// begins; `step` only spaces their starts, so they ring into each other.
void AddArpeggio(Signal& out, std::initializer_list<double> notes, double at, double step, double velocity) {
    double when = at;
    for (double n : notes) {
        out.Add(Instrument::Marimba(kRate, Note(n), velocity), when, 0.7f);
        out.Add(Chime(n, velocity * 0.5), when, 0.35f);
        when += step;
    }
}

// The knock of a solid thing: a low thump and the object's own ringing modes.
void AddKnock(Signal& out, double at, double hz, double strength, Rng& rng) {
    // The ratios are not whole numbers, so the ear hears a struck object, not a musical note.
    // Higher modes die sooner, from 0.3 s down to 0.05 s.
    const Instrument::Partial modes[] = {{1.0, 0.8, 0.3},  {2.17, 0.5, 0.2},   {3.89, 0.4, 0.14},
                                         {6.4, 0.25, 0.08}, {9.1, 0.15, 0.05}};
    // Each knock is detuned by up to 3 percent. The caller's generator also feeds the noise below,
    // so knocks sharing one generator differ from each other, and reordering them changes their
    // sound.
    out.Add(Instrument::Partials(kRate, hz * rng.Range(0.97, 1.03), modes, 0.0004), at, 0.35f * static_cast<float>(strength));
    const Instrument::Partial thump[] = {{1.0, 1.0, 0.12}};
    out.Add(Instrument::Partials(kRate, 95.0, thump, 0.001), at, 0.9f * static_cast<float>(strength));
    out.Add(Instrument::NoiseBurst(kRate, 650.0, 0.7, 0.0005, 0.07, rng), at, 1.2f * static_cast<float>(strength));
}

Mono Pop(double fromHz, double toHz, double t60) {
    Mono out(Dsp::Frames(t60, kRate));
    Envelope env = Envelope::Decay(t60, kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch falls towards `toHz` with a time constant of 4 ms: from 1900 to 1150 Hz it is
        // near 1426 Hz after 4 ms. Phase counts cycles and is accumulated, because multiplying a
        // changing frequency by the time would give the wrong pitch.
        phase += (toHz + (fromHz - toHz) * std::exp(-t / 0.004)) / kRate;
        out[i] = Dsp::Sin(phase) * env.Next();
    }
    return out;
}

// A muted, slightly nasal horn note for the consoling phrase.
Mono SoftHorn(double hz, double length, double velocity, bool vibrato) {
    // The extra 0.15 s is the sum of the envelope's 0.03 and 0.12, so the buffer is as long as its
    // three times together. Change them together or the end of the note is cut.
    Mono out(Dsp::Frames(length + 0.15, kRate));
    Filter wah, mute(Filter::Kind::LowPass, 2200.0, 0.7, kRate);
    Envelope env(0.03, length, 0.12, kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato of 1.2 percent at 5 Hz, growing over the first 0.3 s so the note starts steady.
        const double wobble = vibrato ? 1.0 + 0.012 * std::min(1.0, t / 0.3) * Dsp::Sin(5.0 * t) : 1.0;
        const double step = hz * wobble / kRate;
        phase += step;
        // The band opens from 500 to 1400 Hz in the first 0.12 s and then stays there, which gives
        // each note its "wah" onset.
        if (i % 16 == 0) wah.Set(Filter::Kind::BandPass, 500.0 + 900.0 * std::min(1.0, t / 0.12), 2.0, kRate);
        out[i] = mute.Process(wah.Process(Dsp::Pulse(phase, step, 0.5))) * env.Next() * static_cast<float>(velocity);
    }
    return out;
}
}  // namespace

namespace Sounds {
Signal UiClick() {
    Signal out(kRate, 1, 0.09);
    out.Add(Pop(1900.0, 1150.0, 0.05), 0.0, 1.0f);
    const Instrument::Partial body[] = {{1.0, 1.0, 0.03}};
    out.Add(Instrument::Partials(kRate, 620.0, body, 0.0005), 0.0, 0.3f);
    Rng rng(41);
    out.Add(Instrument::NoiseBurst(kRate, 6000.0, 0.8, 0.0002, 0.004, rng), 0.0, 0.4f);
    return out;
}

Signal UiClickNotPossible() {
    Signal out(kRate, 1, 0.36);
    out.Add(SoftHorn(Note(55), 0.08, 1.0, false), 0.0, 1.0f);   // G3
    out.Add(SoftHorn(Note(52), 0.09, 1.0, false), 0.13, 1.0f);  // E3
    return out;
}

Signal Collision() {
    Signal out(kRate, 1, 0.7);
    Rng rng(42);
    AddKnock(out, 0.0, 340.0, 1.0, rng);
    AddKnock(out, 0.075, 410.0, 0.35, rng);  // it bounces and rattles
    AddKnock(out, 0.16, 300.0, 0.15, rng);
    return out;
}

Signal CheckpointCollect() {
    Signal out(kRate, 1, 0.9);
    out.Add(Chime(E6, 0.9), 0.0, 1.0f);
    out.Add(Chime(B6, 1.0), 0.075, 1.0f);
    return out;
}

Signal Collect() {
    Signal out(kRate, 1, 0.8);
    double when = 0.0;
    for (double n : {C6, E6, G6, C7}) {
        // Velocity climbs with pitch, from 0.8 at C6 to 1.0 at C7, 12 semitones higher. A note
        // above C7 would leave the 0..1 range.
        out.Add(Chime(n, 0.8 + (n - C6) / 60.0), when, 1.0f);
        when += 0.05;
    }
    return out;
}

Signal ChallengeCompleted() {
    Signal out(kRate, 1, 1.5);
    AddArpeggio(out, {G5, C6, E6}, 0.0, 0.1, 0.8);
    // The chord lands at 0.3 s, where a fourth arpeggio note would have come.
    AddChord(out, {C6, E6, G6}, 0.3, 0.6, 0.8);
    out.Add(Chime(C7, 0.9), 0.3, 0.8f);
    AddGlitter(out, 0.35, 0.4, 6, 0.6, 43);
    return out;
}

Signal ShowSummary() {
    Signal out(kRate, 1, 1.3);
    out.Add(Whoosh(0.45, 350.0, 2800.0, 44), 0.0, 0.8f);
    AddChord(out, {65, 69, 72, 76}, 0.3, 0.5, 0.55);  // F major seventh
    out.Add(Chime(A6, 0.6), 0.32, 0.6f);
    return out;
}

Signal StarEarned() {
    Signal out(kRate, 1, 1.1);
    out.Add(Chime(A6, 1.0), 0.0, 1.0f);
    out.Add(Chime(E7, 0.6), 0.02, 0.6f);
    AddGlitter(out, 0.03, 0.3, 7, 0.5, 45);
    return out;
}

Signal Counting() {
    constexpr double kLoop = 0.5;
    constexpr int kTicks = 8;
    // The extra 0.05 s gives sound that rings past the loop's end somewhere to go until it is
    // folded back over the start.
    Signal out(kRate, 1, kLoop + 0.05);
    Rng rng(46);
    for (int i = 0; i < kTicks; ++i) {
        // High and low ticks alternate. The number of ticks must stay even, or two high ones would
        // meet where the loop repeats.
        const double hz = i % 2 == 0 ? 2400.0 : 2050.0;
        const Instrument::Partial tick[] = {{1.0, 1.0, 0.025}, {1.6, 0.4, 0.015}};
        const double at = kLoop * i / kTicks;
        out.Add(Instrument::Partials(kRate, hz, tick, 0.0003), at, 0.8f);
        out.Add(Instrument::NoiseBurst(kRate, 5000.0, 1.0, 0.0002, 0.004, rng), at, 0.3f);
    }
    // Folding comes last: a tick added afterwards would not have its tail carried over to the
    // start.
    out.FoldIntoLoop(kLoop);
    return out;
}

Signal GainLevel() {
    Signal out(kRate, 1, 1.9);
    AddArpeggio(out, {C5, E5, G5, C6, E6, G6}, 0.0, 0.05, 0.75);
    AddChord(out, {C6, E6, G6, C7}, 0.32, 0.8, 0.7);
    for (double n : {C7, E7}) out.Add(Chime(n, 0.7), 0.32, 0.6f);
    out.Add(Whoosh(0.6, 1200.0, 6000.0, 47), 0.2, 0.25f);
    AddGlitter(out, 0.4, 0.6, 8, 0.5, 48);
    return out;
}

Signal GoodScore() {
    Signal out(kRate, 1, 2.1);
    AddArpeggio(out, {G5, C6, E6, G6}, 0.0, 0.12, 0.8);
    AddArpeggio(out, {E6, G6}, 0.52, 0.12, 0.85);
    // The final C7, its chord, the bass and the chime all share the start at 0.8 s; move one and
    // the others must follow. The chords before it are held until 0.45 and 0.77 s, so each is let
    // go before the next.
    out.Add(Instrument::Marimba(kRate, Note(C7), 0.9), 0.8, 0.8f);
    AddChord(out, {C5, E5, G5}, 0.0, 0.45, 0.6);
    AddChord(out, {C5, E5, A5}, 0.52, 0.25, 0.6);
    AddChord(out, {C5, E5, G5, C6}, 0.8, 0.8, 0.7);
    out.Add(Instrument::Bass(kRate, Note(48), 0.4, 0.8), 0.0, 0.6f);
    out.Add(Instrument::Bass(kRate, Note(48), 0.8, 0.8), 0.8, 0.6f);
    out.Add(Chime(C7, 0.8), 0.8, 0.6f);
    AddGlitter(out, 0.85, 0.5, 6, 0.5, 49);
    return out;
}

Signal WeakScore() {
    Signal out(kRate, 1, 1.8);
    const double notes[] = {67, 66, 65};  // G4, F#4, F4, then a long E4
    // Each horn sounds for 0.35 s but the next enters after 0.28 s, so the notes overlap slightly.
    // The long E4 keeps the same spacing at 0.84 s.
    for (int i = 0; i < 3; ++i) out.Add(SoftHorn(Note(notes[i]), 0.2, 0.9, false), 0.28 * i, 1.0f);
    out.Add(SoftHorn(Note(64), 0.7, 0.9, true), 0.84, 1.0f);
    return out;
}

Signal BoxOpen() {
    Signal out(kRate, 1, 1.1);
    Rng rng(50);
    // The lid's hinge creaks: a rough, wandering squeak.
    Mono creak(Dsp::Frames(0.26, kRate));
    Filter wood(Filter::Kind::BandPass, 900.0, 3.0, kRate);
    double phase = 0.0, wander = 0.0;
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A weighted average of the old value and fresh noise makes the pitch drift instead of
        // jump, and never takes it beyond the noise's own range.
        if (i % 64 == 0) wander = 0.8 * wander + 0.2 * rng.Noise();
        // The creak rises from 95 to 145 Hz, give or take the drift. The 0.26 s here, in the
        // buffer's length and in the edge fade must agree; the lid's thud at 0.27 s follows right
        // after.
        const double hz = 95.0 + 50.0 * t / 0.26 + 25.0 * wander;
        phase += hz / kRate;
        creak[i] = wood.Process(Dsp::Saw(phase, hz / kRate)) * Dsp::EdgeFade(t, 0.26, 0.05);
    }
    out.Add(creak, 0.0, 1.4f);
    const Instrument::Partial lid[] = {{1.0, 1.0, 0.1}, {2.4, 0.4, 0.05}};
    out.Add(Instrument::Partials(kRate, 160.0, lid, 0.001), 0.27, 0.7f);
    out.Add(Instrument::NoiseBurst(kRate, 900.0, 0.8, 0.001, 0.05, rng), 0.27, 0.6f);
    double when = 0.32;
    for (double n : {C6, E6, G6, C7, E7}) {
        out.Add(Chime(n, 0.75), when, 0.7f);
        when += 0.045;
    }
    AddGlitter(out, 0.45, 0.4, 6, 0.5, 51);
    return out;
}

Signal BoxCollect() {
    Signal out(kRate, 1, 0.9);
    Rng rng(52);
    const Instrument::Partial box[] = {{1.0, 1.0, 0.12}, {2.3, 0.4, 0.06}};
    out.Add(Instrument::Partials(kRate, 120.0, box, 0.001), 0.0, 0.9f);
    out.Add(Instrument::NoiseBurst(kRate, 700.0, 0.7, 0.001, 0.05, rng), 0.0, 0.5f);
    out.Add(Chime(G6, 0.85), 0.08, 0.8f);
    out.Add(Chime(D7, 0.9), 0.16, 0.8f);
    return out;
}

Signal LootPalletUnlocked() {
    Signal out(kRate, 1, 1.6);
    out.Add(Whoosh(0.7, 500.0, 5000.0, 53), 0.0, 0.35f);
    const double rise[] = {C6, D6, E6, G6, A6, C7, D7, E7};
    // Eight chimes climb 70 ms apart, each struck a little harder, from 0.55 to 0.83. The last
    // starts at 0.49 s, ahead of the chord at 0.58 s.
    for (int i = 0; i < 8; ++i) out.Add(Chime(rise[i], 0.55 + 0.04 * i), 0.07 * i, 0.6f);
    AddChord(out, {C6, E6, G6, B6}, 0.58, 0.7, 0.6);
    out.Add(Chime(C7 + 12, 0.6), 0.6, 0.5f);
    AddGlitter(out, 0.6, 0.5, 7, 0.45, 54);
    return out;
}

Signal RewardJingle() {
    Signal out(kRate, 1, 1.8);
    double when = 0.0;
    for (double n : {C6, E6, G6}) {
        // Held for 0.07 s of each 0.1 s step, the square notes stay detached while the marimba
        // rings across the gaps.
        out.Add(Instrument::SquareLead(kRate, Note(n), 0.07, 0.5), when, 0.4f);
        out.Add(Instrument::Marimba(kRate, Note(n), 0.8), when, 0.6f);
        when += 0.1;
    }
    out.Add(Instrument::SquareLead(kRate, Note(C7), 0.55, 0.5), 0.32, 0.4f);
    AddChord(out, {E5, G5, C6, E6}, 0.32, 0.6, 0.75);
    out.Add(Instrument::Bass(kRate, Note(48), 0.6, 0.8), 0.32, 0.6f);
    for (double n : {C7, G6}) out.Add(Chime(n, 0.8), 0.32, 0.6f);
    AddGlitter(out, 0.4, 0.5, 7, 0.5, 55);
    return out;
}
}  // namespace Sounds
