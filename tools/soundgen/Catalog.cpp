/*
 * Builds the single list of sound effects and music tracks, pairing each name with its loop flag,
 * peak level, description and a function that makes the signal. Effect wraps the functions named
 * by hand from Sounds, and Track wraps whatever Songs() yields. The list holds recipes only: no
 * make is called here, so a sound is rendered when a caller invokes its entry's make. The list is
 * built on the first call of Catalog() and shared by later ones.
 */
#include "Catalog.h"

#include "Music.h"
#include "Sounds.h"

namespace {
// Effects peak near -3 dBFS; the loops that run for a long time a little
// lower; music well below, since it plays under everything else.
constexpr double kEffect = -3.0, kLongLoop = -4.5, kMusic = -7.0;

CatalogEntry Effect(std::string name, bool loop, double peak, std::string description, Signal (*make)()) {
    return {std::move(name), false, loop, peak, std::move(description), make};
}

// The lambda captures song by value, so the entry keeps its own copy of the plan; capturing the
// reference would tie make to the lifetime of the object Songs() handed out. Tracks are always
// marked as looping music and peak at -7 dB, about 0.45 as linear gain.
CatalogEntry Track(const SongPlan& song) {
    return {song.name, true, true, kMusic, song.description, [song] { return RenderSong(song); }};
}
}  // namespace

const std::vector<CatalogEntry>& Catalog() {
    // A function-local static is initialised once, on the first call, even when threads race for
    // it. Callers share one vector until the program ends, and const keeps them from adding
    // entries, which could move the others in memory.
    static const std::vector<CatalogEntry> catalog = [] {
        std::vector<CatalogEntry> c = {
            Effect("engine_idle", true, kLongLoop,
                   "Small diesel at idle: a soft 30 Hz knock with a warm body and a little rattle; "
                   "loops every 2 s and is meant to be pitched from 1 up to about 2.2 with speed",
                   Sounds::EngineIdle),
            Effect("engine_start", false, kEffect,
                   "Starter motor cranking for half a second, the engine catching, revving once and settling "
                   "to idle, fading out where the idle loop takes over after 1 s",
                   Sounds::EngineStart),
            Effect("engine_stop", false, kEffect,
                   "The engine's knocks slowing and fading, ending with the block rocking once on its mounts",
                   Sounds::EngineStop),
            Effect("reverse_beep", true, kEffect,
                   "Reversing alarm: a 1150 Hz beep for half a second, then half a second of quiet",
                   Sounds::ReverseBeep),
            Effect("fork_lift_motor", true, kLongLoop,
                   "Hydraulic pump of the mast: a 560 Hz whine over the motor's hum with a hiss of oil",
                   Sounds::ForkLiftMotor),
            Effect("fork_tilt_motor", true, kLongLoop,
                   "Tilt cylinders: a lower 430 Hz whine, more valve hiss and a gentle pulsing",
                   Sounds::ForkTiltMotor),
            Effect("fork_start", false, kEffect, "A valve clicking open, a solenoid thunk and the pump winding up",
                   Sounds::ForkStart),
            Effect("fork_stop", false, kEffect,
                   "A clunk as the carriage stops, a short metallic ring and the pump winding down",
                   Sounds::ForkStop),
            Effect("ui_click", false, kEffect, "A short, soft, bubbly tick for buttons", Sounds::UiClick),
            Effect("ui_click_not_possible", false, kEffect, "Two low, muted notes going down: not now",
                   Sounds::UiClickNotPossible),
            Effect("collision", false, kEffect,
                   "A hollow plastic-and-metal knock with a thump, bouncing twice as it settles", Sounds::Collision),
            Effect("checkpoint_collect", false, kEffect, "Two bright bell notes a fifth apart", Sounds::CheckpointCollect),
            Effect("collect", false, kEffect, "A quick rising arpeggio of bells for picking up a letter", Sounds::Collect),
            Effect("challenge_completed", false, kEffect,
                   "Three rising marimba notes into a warm C major chord with a sparkle", Sounds::ChallengeCompleted),
            Effect("show_summary", false, kEffect, "A whoosh opening onto a soft F major seventh chord",
                   Sounds::ShowSummary),
            Effect("star_earned", false, kEffect, "A bell's ding with a little glitter; plays once per star",
                   Sounds::StarEarned),
            Effect("counting", true, kEffect, "Woodblock ticks, sixteen a second, alternating in pitch, for counters",
                   Sounds::Counting),
            Effect("gain_level", false, kEffect,
                   "A fast arpeggio up two octaves into a shimmering chord: a new license level", Sounds::GainLevel),
            Effect("good_score", false, kEffect, "A happy marimba tune with piano and bass, ending on a high C",
                   Sounds::GoodScore),
            Effect("weak_score", false, kEffect, "A muted horn sliding down four notes, kindly, the last one wavering",
                   Sounds::WeakScore),
            Effect("box_open", false, kEffect, "A creaking lid, a pop and a burst of rising bells", Sounds::BoxOpen),
            Effect("box_collect", false, kEffect, "A box set down with a wooden thud and two bell notes",
                   Sounds::BoxCollect),
            Effect("loot_pallet_unlocked", false, kEffect,
                   "A soft whoosh with eight bells climbing into a major seventh chord", Sounds::LootPalletUnlocked),
            Effect("reward_jingle", false, kEffect, "A short fanfare: three quick notes up to a held high C",
                   Sounds::RewardJingle),
        };
        // Tracks follow the effects in the order Songs() gives them, so a new song needs no edit
        // here, while a new effect needs its own line above.
        for (const SongPlan& song : Songs()) c.push_back(Track(song));
        return c;
    }();
    return catalog;
}
