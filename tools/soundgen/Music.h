// The music: a small composer and band. A song is described by its key,
// tempo, chords, instruments and one-bar patterns; the tune itself is
// written by the composer from the song's seed, so each track is its own
// but the same on every build.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

enum class LeadVoice { Whistle, Square, Marimba, Glockenspiel, Celesta };
enum class ChordVoice { ElectricPiano, Pluck, Pad };

// Sixteen steps per bar. In pitched patterns 'x' starts a note that lasts
// through the following '-'; '.' is silence. In drum patterns 'X' is an
// accent, 'x' a normal hit, 'g' a ghost note. Bass patterns name the note
// played: 'R' the chord's root, '3' third, '5' fifth, 'O' the octave, 'A' a
// step leading to the next bar's root.
struct Groove {
    std::string kick, snare, clap, hat, openHat, shaker, rim, bells;
};

struct SongPlan {
    std::string name;
    std::string description;
    double bpm;
    int bars;                      // a multiple of 8: the loop's length
    int tonic;                     // MIDI note of the key's tonic around middle C
    std::vector<int> progression;  // each bar's chord as the scale degree of its root (0 = I), repeated
    double swing;                  // 0 straight; 0.33 lays the off-beat eighths on triplets
    LeadVoice lead;
    ChordVoice chords;
    std::string chordRhythm;
    std::string bassLine;
    Groove groove;
    bool arpeggio;  // a mallet arpeggio in the second and last sections
    std::uint64_t seed;
};

const std::vector<SongPlan>& Songs();
// The whole track, folded into a seamless loop of `bars` bars.
Signal RenderSong(const SongPlan& song);
