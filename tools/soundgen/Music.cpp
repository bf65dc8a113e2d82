#include "Music.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <map>
#include <tuple>

#include "Instrument.h"
#include "Reverb.h"
#include "Rng.h"
#include "Sounds.h"

namespace {
constexpr int kRate = Sounds::kMusicRate;
constexpr int kSteps = 16;
constexpr int kSectionBars = 8;
constexpr double kTail = 3.0;  // ringing past the loop's end, folded back over its start
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int Mod7(int degree) { return degree - 7 * FloorDiv(degree, 7); }

// MIDI note of a scale degree counted from the tonic (7 is the octave).
int DegreeToMidi(int tonic, int degree) { return tonic + 12 * FloorDiv(degree, 7) + kMajorScale[Mod7(degree)]; }

bool IsChordTone(int degree, int root) {
    const int d = Mod7(degree - root);
    return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest to `degree`, preferring the lower one on a tie.
int NearestChordTone(int degree, int root) {
    for (int distance = 0; distance < 4; ++distance) {
        if (IsChordTone(degree - distance, root)) return degree - distance;
        if (IsChordTone(degree + distance, root)) return degree + distance;
    }
    return degree;
}

struct Onset {
    int step;
    int steps;  // how long it lasts
};

std::vector<Onset> Onsets(const std::string& pattern) {
    assert(pattern.size() == kSteps);
    std::vector<Onset> onsets;
    for (int s = 0; s < kSteps; ++s) {
        if (pattern[static_cast<std::size_t>(s)] == '-' || pattern[static_cast<std::size_t>(s)] == '.') continue;
        int end = s + 1;
        while (end < kSteps && pattern[static_cast<std::size_t>(end)] == '-') ++end;
        onsets.push_back({s, end - s});
    }
    return onsets;
}

// Where each sixteenth falls in time: a swing stretches the first half of
// every beat and squeezes the second.
struct Timeline {
    double beat;
    double swing;
    double At(int bar, int step) const {
        double x = (step % 4) / 4.0;
        x = x < 0.5 ? x * (1.0 + swing) : (1.0 + swing) / 2.0 + (x - 0.5) * (1.0 - swing);
        return (bar * 4 + step / 4 + x) * beat;
    }
    double Steps(int count) const { return count * beat / 4.0; }
};

// What the composer hands to the band: one note of a part.
struct Note {
    int bar, step, steps, midi;
    double velocity;
};

// Rhythms of one bar for the tune, and the long-note bars that close phrases.
const std::vector<std::string> kTuneRhythms = {
    "x-x-x---x-x-x---", "x---x-x-x-------", "x-xx-x--x---x---", "x--x--x-x-x-x---", "x-------x-x-x-x-",
    "x--x--x---x-x---", "x-x-x-x-x-------", "x--x--x-x---x---", "..x-x-x-x---x---", "x---x---x-x-x---",
};
const std::vector<std::string> kPhraseEnds = {"x-------x-------", "x---x-----------", "x-x-x-----------",
                                              "x--x--x---------"};

class Composer {
public:
    Composer(const SongPlan& song, Rng& rng) : song_(song), rng_(rng) {}

    int ChordRoot(int bar) const {
        return song_.progression[static_cast<std::size_t>(bar) % song_.progression.size()];
    }

    // Eight bars of tune: a two-bar idea and an answer that stays open on
    // the fifth, then the idea again and an answer that settles on the
    // chord's root.
    std::vector<Note> Section(int firstBar) {
        const std::string& a = Pick(kTuneRhythms);
        const std::string& b = Pick(kTuneRhythms);
        std::vector<Note> idea = FreeBars(firstBar, {a, b}, Midi(rng_.Chance(0.5) ? 2 : 4), kNoTarget);
        std::vector<Note> out = idea;
        Append(out, FreeBars(firstBar + 2, {a, Pick(kPhraseEnds)}, out.back().midi, 4));  // ends open, on the fifth
        Append(out, Refit(idea, 4));
        Append(out, FreeBars(firstBar + 6, {b, Pick(kPhraseEnds)}, out.back().midi, 0));  // and comes home
        return out;
    }

    // The same eight bars with a new closing phrase.
    std::vector<Note> Vary(const std::vector<Note>& section, int firstBar) {
        std::vector<Note> out;
        for (const Note& n : section) {
            if (n.bar - section.front().bar < 6) out.push_back(Shifted(n, firstBar - section.front().bar));
        }
        Append(out, FreeBars(firstBar + 6, {Pick(kTuneRhythms), Pick(kPhraseEnds)}, out.back().midi, 0));
        return out;
    }

    static Note Shifted(Note n, int bars) {
        n.bar += bars;
        return n;
    }

private:
    const std::string& Pick(const std::vector<std::string>& options) {
        return options[static_cast<std::size_t>(rng_.Below(static_cast<int>(options.size())))];
    }

    static void Append(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

    // The tune sits an octave above the key's tonic, over the chords; keys
    // from E upwards start an octave lower so the tune never gets shrill.
    int Midi(int degree) const { return DegreeToMidi(song_.tonic + (song_.tonic >= 64 ? 0 : 12), degree); }
    int Degree(int midi) const {
        for (int d = -14; d < 21; ++d) {
            if (Midi(d) >= midi) return d;
        }
        return 0;
    }

    static constexpr int kNoTarget = -100;

    // New notes on the given rhythms: mostly steps, chord tones on the
    // strong beats, the pentatonic between, and the last note of the
    // second bar on the chord's root, in the octave nearest to `target` (a
    // scale degree), unless there is no target.
    std::vector<Note> FreeBars(int firstBar, const std::vector<std::string>& rhythms, int previousMidi, int target) {
        std::vector<Note> out;
        int degree = Degree(previousMidi);
        for (int i = 0; i < 2; ++i) {
            const int bar = firstBar + i;
            const std::vector<Onset> onsets = Onsets(rhythms[static_cast<std::size_t>(i)]);
            for (std::size_t k = 0; k < onsets.size(); ++k) {
                const Onset& o = onsets[k];
                const bool last = i == 1 && k + 1 == onsets.size();
                degree = last && target != kNoTarget ? Closest(ChordRoot(bar), Closest(target, degree))
                                                : Step(degree, o.step % 8 == 0, ChordRoot(bar));
                out.push_back({bar, o.step, o.steps, Midi(degree), Accent(o.step)});
            }
        }
        return out;
    }
    // The octave of `target` nearest to `degree`, within the tune's range.
    static int Closest(int target, int degree) {
        int best = target;
        for (int d = target - 14; d <= target + 14; d += 7) {
            if (std::abs(d - degree) < std::abs(best - degree)) best = d;
        }
        return std::clamp(best, -1, 9);
    }

    int Step(int degree, bool strong, int root) {
        if (rng_.Chance(0.3)) direction_ = -direction_;
        int next = degree + direction_ * (rng_.Chance(0.7) ? 1 : 2);
        if (next > 9 || next < -2) {
            direction_ = -direction_;
            next = degree + direction_;
        }
        if (strong) return NearestChordTone(next, root);
        if (Mod7(next) == 3 || Mod7(next) == 6) next += direction_;  // keep to the pentatonic between beats
        return next;
    }

    static double Accent(int step) { return step % 4 == 0 ? 0.95 : 0.8; }

    // The idea again `bars` later, moved to fit the chords it now meets.
    std::vector<Note> Refit(const std::vector<Note>& idea, int bars) {
        std::vector<Note> out;
        for (const Note& n : idea) {
            Note m = Shifted(n, bars);
            const int degree = Degree(n.midi);
            m.midi = Midi(n.step % 8 == 0 ? NearestChordTone(degree, ChordRoot(m.bar)) : degree);
            out.push_back(m);
        }
        return out;
    }

    const SongPlan& song_;
    Rng& rng_;
    int direction_ = 1;
};

// The mixing desk: a dry stereo bus and a send into the room.
class Band {
public:
    Band(double loop, double tail) : loop_(loop), dry_(kRate, 2, loop + tail), send_(kRate, 2, loop + tail) {}
    void Play(const Mono& sound, double at, float gain, float pan, float reverb) {
        if (at < 0.0) at += loop_;  // a note played early on the first beat belongs to the end of the loop
        dry_.Add(sound, at, gain, pan);
        if (reverb > 0.0f) send_.Add(sound, at, gain * reverb, pan);
    }
    Signal Mix() {
        Reverb room(kRate, 1.0, 0.84, 0.35);
        dry_.Add(room.Process(send_), 1.0f);
        return dry_;
    }

private:
    double loop_;
    Signal dry_, send_;
};

Mono LeadSound(LeadVoice voice, double hz, double length, double velocity, Rng& rng) {
    switch (voice) {
    case LeadVoice::Whistle: return Instrument::Whistle(kRate, hz, length, velocity, rng);
    case LeadVoice::Square: return Instrument::SquareLead(kRate, hz, length, velocity);
    case LeadVoice::Marimba: return Instrument::Marimba(kRate, hz, velocity);
    case LeadVoice::Glockenspiel: return Instrument::Glockenspiel(kRate, hz, velocity);
    default: return Instrument::Celesta(kRate, hz, velocity);
    }
}

float LeadGain(LeadVoice voice) {
    switch (voice) {
    case LeadVoice::Whistle: return 0.28f;
    case LeadVoice::Square: return 0.2f;
    default: return 0.42f;  // struck bars and bells ring short: they need more to be heard
    }
}

class Arranger {
public:
    Arranger(const SongPlan& song, Band& band)
        : song_(song), band_(band), time_{60.0 / song.bpm, song.swing}, rng_(song.seed) {}

    void Arrange() {
        const int sections = song_.bars / kSectionBars;
        Composer composer(song_, rng_);
        const std::vector<Note> a = composer.Section(0);
        for (int s = 0; s < sections; ++s) {
            const int first = s * kSectionBars;
            const bool bridge = sections > 2 && s == sections - 2;
            if (s == 0) {
                PlayLead(a);
            } else if (bridge) {
                PlayLead(composer.Section(first));
            } else if (s == 1) {
                PlayLead(composer.Vary(a, first));
            } else {
                std::vector<Note> again;
                for (const Note& n : a) again.push_back(Composer::Shifted(n, first));
                PlayLead(again);
            }
            const bool arpeggio = song_.arpeggio && (s == 1 || s == sections - 1);
            for (int bar = first; bar < first + kSectionBars; ++bar) {
                PlayChords(bar, composer.ChordRoot(bar));
                PlayBass(bar, composer.ChordRoot(bar), composer.ChordRoot(bar + 1));
                PlayDrums(bar, bar == first + kSectionBars - 1);
                if (arpeggio) PlayArpeggio(bar, composer.ChordRoot(bar));
            }
        }
    }

private:
    double Humanize() { return rng_.Range(-0.004, 0.004); }
    // Loudness varies a little from note to note; the timbre stays with the accent.
    float Touch() { return static_cast<float>(rng_.Range(0.9, 1.0)); }

    // Notes that come back (same instrument, pitch, length and accent) are
    // rendered once: tunes and chords repeat, and rendering is the slow part.
    const Mono& Cached(int voice, int midi, int steps, double velocity, const std::function<Mono()>& render) {
        const auto key = std::make_tuple(voice, midi, steps, static_cast<int>(std::lround(velocity * 100.0)));
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, render()).first;
        return it->second;
    }

    void PlayLead(const std::vector<Note>& notes) {
        for (const Note& n : notes) {
            const double at = time_.At(n.bar, n.step) + Humanize();
            const double length = time_.Steps(n.steps) * 0.88;
            const Mono& sound = Cached(static_cast<int>(song_.lead), n.midi, n.steps, n.velocity, [&] {
                return LeadSound(song_.lead, Dsp::MidiToHz(n.midi), length, n.velocity, rng_);
            });
            band_.Play(sound, at, LeadGain(song_.lead) * Touch(), 0.12f, 0.28f);
        }
    }

    // A chord's notes packed into one octave above a floor near the tonic,
    // which keeps the voices close from chord to chord.
    std::vector<int> Voicing(int root) const {
        std::vector<int> notes;
        const int floor = song_.tonic - 4;
        for (int d : {root, root + 2, root + 4}) {
            int m = DegreeToMidi(song_.tonic, d);
            while (m < floor) m += 12;
            while (m >= floor + 12) m -= 12;
            notes.push_back(m);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void PlayChords(int bar, int root) {
        const std::vector<int> notes = Voicing(root);
        for (const Onset& o : Onsets(song_.chordRhythm)) {
            const double at = time_.At(bar, o.step) + Humanize();
            const double length = time_.Steps(o.steps) * 0.92;
            const double velocity = o.step % 4 == 0 ? 0.8 : 0.65;
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const double hz = Dsp::MidiToHz(notes[i]);
                const Mono& sound = Cached(10 + static_cast<int>(song_.chords), notes[i], o.steps, velocity, [&] {
                    switch (song_.chords) {
                    case ChordVoice::ElectricPiano: return Instrument::ElectricPiano(kRate, hz, length, velocity);
                    case ChordVoice::Pluck: return Instrument::Pluck(kRate, hz, length, velocity, rng_);
                    default: return Instrument::Pad(kRate, hz, length, velocity);
                    }
                });
                switch (song_.chords) {
                case ChordVoice::ElectricPiano: band_.Play(sound, at, 0.14f * Touch(), -0.25f, 0.3f); break;
                case ChordVoice::Pluck:  // strummed, low string first
                    band_.Play(sound, at + 0.011 * static_cast<double>(i), 0.2f * Touch(), -0.3f, 0.25f);
                    break;
                case ChordVoice::Pad: band_.Play(sound, at, 0.085f * Touch(), 0.0f, 0.5f); break;
                }
            }
        }
    }

    int BassNote(char token, int root, int nextRoot) const {
        const int base = song_.tonic - 24;
        int m = DegreeToMidi(base, root);
        if (m >= base + 7) m -= 12;  // keep the bass low
        switch (token) {
        case '3': return m + (DegreeToMidi(base, root + 2) - DegreeToMidi(base, root));
        case '5': return m + (DegreeToMidi(base, root + 4) - DegreeToMidi(base, root));
        case 'O': return m + 12;
        case 'A': {
            int next = DegreeToMidi(base, nextRoot - 1);
            while (next >= m + 7) next -= 12;
            while (next < m - 5) next += 12;
            return next;
        }
        default: return m;
        }
    }

    void PlayBass(int bar, int root, int nextRoot) {
        for (const Onset& o : Onsets(song_.bassLine)) {
            const char token = song_.bassLine[static_cast<std::size_t>(o.step)];
            const double at = time_.At(bar, o.step) + Humanize() * 0.5;
            const int midi = BassNote(token, root, nextRoot);
            const double velocity = o.step % 4 == 0 ? 0.9 : 0.75;
            const Mono& sound = Cached(20, midi, o.steps, velocity, [&] {
                return Instrument::Bass(kRate, Dsp::MidiToHz(midi), time_.Steps(o.steps) * 0.85, velocity);
            });
            band_.Play(sound, at, 0.3f * Touch(), 0.0f, 0.04f);
        }
    }

    void PlayArpeggio(int bar, int root) {
        static constexpr int kOrder[] = {0, 1, 2, 3, 4, 3, 2, 1};
        const int tones[] = {root, root + 2, root + 4, root + 7, root + 9};
        const LeadVoice voice = song_.lead == LeadVoice::Marimba ? LeadVoice::Celesta : LeadVoice::Marimba;
        for (int i = 0; i < 8; ++i) {
            const int midi = DegreeToMidi(song_.tonic + (root > 3 ? 0 : 12), tones[kOrder[i]]);
            const double at = time_.At(bar, i * 2) + Humanize();
            const Mono& sound = Cached(30 + static_cast<int>(voice), midi, 2, 0.6, [&] {
                return LeadSound(voice, Dsp::MidiToHz(midi), time_.Steps(2), 0.6, rng_);
            });
            band_.Play(sound, at, 0.13f * Touch(), 0.35f, 0.3f);
        }
    }

    struct DrumPart {
        const std::string* pattern;
        float gain, pan, reverb;
        Mono (*hit)(double velocity, Rng& rng);
    };

    void PlayDrums(int bar, bool fill) {
        const Groove& g = song_.groove;
        const std::string snare = fill && !g.snare.empty() ? g.snare.substr(0, 12) + "xgxX" : g.snare;
        const DrumPart parts[] = {
            {&g.kick, 0.42f, 0.0f, 0.03f, [](double v, Rng&) { return Instrument::Kick(kRate, v); }},
            {&snare, 0.26f, 0.05f, 0.2f, [](double v, Rng& r) { return Instrument::Snare(kRate, v, r); }},
            {&g.clap, 0.24f, -0.05f, 0.25f, [](double v, Rng& r) { return Instrument::Clap(kRate, v, r); }},
            {&g.hat, 0.13f, 0.3f, 0.05f, [](double v, Rng& r) { return Instrument::HiHat(kRate, false, v, r); }},
            {&g.openHat, 0.09f, 0.3f, 0.1f, [](double v, Rng& r) { return Instrument::HiHat(kRate, true, v, r); }},
            {&g.shaker, 0.11f, -0.35f, 0.1f, [](double v, Rng& r) { return Instrument::Shaker(kRate, v, r); }},
            {&g.rim, 0.16f, -0.15f, 0.15f, [](double v, Rng& r) { return Instrument::Rim(kRate, v, r); }},
            {&g.bells, 0.2f, 0.25f, 0.3f, [](double v, Rng& r) { return Instrument::SleighBells(kRate, v, r); }},
        };
        for (const DrumPart& part : parts) {
            if (part.pattern->empty()) continue;
            assert(part.pattern->size() == kSteps);
            for (int s = 0; s < kSteps; ++s) {
                const char c = (*part.pattern)[static_cast<std::size_t>(s)];
                const double velocity = c == 'X' ? 1.0 : c == 'x' ? 0.72 : c == 'g' ? 0.32 : 0.0;
                if (velocity == 0.0) continue;
                const double at = time_.At(bar, s) + Humanize() * 0.5;
                band_.Play(part.hit(velocity * rng_.Range(0.9, 1.0), rng_), at, part.gain, part.pan, part.reverb);
            }
        }
    }

    const SongPlan& song_;
    Band& band_;
    Timeline time_;
    Rng rng_;
    std::map<std::tuple<int, int, int, int>, Mono> cache_;
};
}  // namespace

Signal RenderSong(const SongPlan& song) {
    assert(song.bars % kSectionBars == 0 && !song.progression.empty());
    const double loop = song.bars * 4 * 60.0 / song.bpm;
    Band band(loop, kTail);
    Arranger(song, band).Arrange();
    Signal mix = band.Mix();
    mix.FoldIntoLoop(loop);
    return mix;
}
