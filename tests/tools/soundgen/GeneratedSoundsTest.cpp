/*
 * Checks the generated sound clips against their manifest and against the list of names the game
 * asks for. The suite loads the manifest and decodes each listed clip once, and the tests then
 * share those results without changing them. They compare names and formats, measure peak and
 * average level from the raw samples, and look at the first and last frames for jumps that would
 * be heard as clicks. Music and effects have different limits, chosen by each entry's kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/audio/ClipLibrary.h"
#include "support/TestPaths.h"

namespace {
const std::filesystem::path kSounds = std::filesystem::path(TestPaths::GeneratedDir()) / "sounds";

// Every clip the game's code asks for by name.
const std::set<std::string> kGameClips = {
    "engine_idle", "engine_start", "engine_stop", "reverse_beep", "fork_lift_motor", "fork_tilt_motor",
    "fork_start", "fork_stop", "ui_click", "ui_click_not_possible", "collision", "checkpoint_collect",
    "collect", "challenge_completed", "show_summary", "star_earned", "counting", "gain_level",
    "good_score", "weak_score", "box_open", "box_collect", "loot_pallet_unlocked", "reward_jingle",
    "music_menu_1", "music_menu_2", "music_level_1", "music_level_2", "music_level_3", "music_winter_1",
    "music_winter_2",
};

// Turns a linear gain into decibels: 1 gives 0 and 0.5 about -6. The floor turns silence into -240
// instead of minus infinity.
double Db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

// A manifest entry with its decoded clip. The shared pointer keeps the clip alive after the
// library that loaded it is gone.
struct Loaded {
    nlohmann::json entry;
    std::shared_ptr<const AudioClip> clip;
};

class GeneratedSounds : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the clips are not decoded again for each one.
    // The results live in static members because no fixture object exists yet.
    static void SetUpTestSuite() {
        std::ifstream in(kSounds / "manifest.json");
        ASSERT_TRUE(in) << "no manifest in " << kSounds;
        manifest_ = nlohmann::json::parse(in);
        Result<ClipLibrary> library = ClipLibrary::Open(kSounds);
        ASSERT_TRUE(library.ok()) << library.error();
        // When the suite is repeated within one process the static list is still full, and without
        // this each clip would be in it twice.
        clips_.clear();
        for (const nlohmann::json& entry : manifest_) {
            Result<std::shared_ptr<const AudioClip>> clip = library->Get(entry.at("name").get<std::string>());
            ASSERT_TRUE(clip.ok()) << clip.error();
            clips_.push_back({entry, *clip});
        }
        // The library is local to this function, so its names are kept here for the later
        // comparison with the manifest.
        names_ = library->Names();
    }

    static inline nlohmann::json manifest_;
    static inline std::vector<Loaded> clips_;
    static inline std::vector<std::string> names_;
};
}  // namespace

TEST_F(GeneratedSounds, TheManifestListsEveryFileAndEveryClipTheGameNeedsAsItIs) {
    std::set<std::string> listed;
    for (const Loaded& l : clips_) listed.insert(l.entry.at("name").get<std::string>());
    // Set equality works both ways: a clip the game needs but lacks fails, and so does a listed
    // clip the game never asks for.
    EXPECT_EQ(listed, kGameClips);
    EXPECT_EQ(std::set<std::string>(names_.begin(), names_.end()), listed) << "a file without an entry, or the reverse";
    for (const Loaded& l : clips_) {
        const std::string name = l.entry.at("name");
        const bool music = l.entry.at("kind") == "music";
        // The length may be off by one sample period, about 0.02 ms at 48000 Hz.
        EXPECT_NEAR(l.clip->Length(), l.entry.at("length").get<double>(), 1.0 / l.clip->SampleRate()) << name;
        EXPECT_EQ(l.clip->SampleRate(), l.entry.at("sampleRate").get<int>()) << name;
        EXPECT_EQ(l.clip->Channels(), l.entry.at("channels").get<int>()) << name;
        EXPECT_EQ(l.clip->Channels(), music ? 2 : 1) << name;
        EXPECT_FALSE(l.entry.at("description").get<std::string>().empty()) << name;
        // Looping is demanded of music alone; an effect may loop or not, and the seam test below
        // follows whichever its entry says.
        if (music) {
            EXPECT_TRUE(l.entry.at("loop").get<bool>()) << name;
            EXPECT_GE(l.clip->Length(), 45.0f) << name;
            EXPECT_LE(l.clip->Length(), 90.0f) << name;
        } else {
            EXPECT_GT(l.clip->Length(), 0.05f) << name;
            EXPECT_LT(l.clip->Length(), 3.0f) << name;
        }
    }
}

TEST_F(GeneratedSounds, LevelsAreAudibleUnclippedAndMusicSitsBelowTheEffects) {
    for (const Loaded& l : clips_) {
        const std::string name = l.entry.at("name");
        const bool music = l.entry.at("kind") == "music";
        int peak = 0;
        double sum = 0.0;
        std::size_t clipped = 0;
        for (std::int16_t s : l.clip->Samples()) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
            // A sample at either end of the 16-bit range counts as clipped, and a single one fails
            // the clip.
            clipped += s == 32767 || s == -32768;
        }
        // Full scale is 32768, or 0 dB. A peak of 16384 gives about -6.02 dB, just too quiet for
        // an effect, which must peak between -6 and -1.
        const double peakDb = Db(peak / 32768.0);
        // The root of the mean square over the samples of all channels together. It tracks the
        // average level, where the peak depends on one sample.
        const double rmsDb = Db(std::sqrt(sum / static_cast<double>(l.clip->Samples().size())) / 32768.0);
        EXPECT_EQ(clipped, 0u) << name;
        if (music) {
            EXPECT_LE(peakDb, -4.0) << name;
            EXPECT_GE(rmsDb, -30.0) << name;
            EXPECT_LE(rmsDb, -14.0) << name;
        } else {
            EXPECT_GE(peakDb, -6.0) << name;
            EXPECT_LE(peakDb, -1.0) << name;
            EXPECT_GE(rmsDb, -40.0) << name;
        }
    }
}

// A loop's last sample must lead into its first as smoothly as the samples
// around the seam lead into each other; a sound played once must start and
// end on silence. Either way nothing clicks.
TEST_F(GeneratedSounds, LoopsJoinWithoutAJumpAndOneShotsStartAndEndOnSilence) {
    constexpr std::size_t kNear = 64;
    for (const Loaded& l : clips_) {
        const std::string name = l.entry.at("name");
        const AudioClip& c = *l.clip;
        const std::size_t n = c.FrameCount();
        // Leaves room for 64 steps at each end without the two stretches overlapping or an index
        // running below zero.
        ASSERT_GT(n, 2 * kNear) << name;
        // Each channel is checked by itself, so a jump on one side of a stereo clip cannot hide
        // behind the other.
        for (int ch = 0; ch < c.Channels(); ++ch) {
            if (!l.entry.at("loop").get<bool>()) {
                EXPECT_LT(std::abs(c.SampleAt(0, ch)), 1e-3f) << name;
                EXPECT_LT(std::abs(c.SampleAt(n - 1, ch)), 1e-3f) << name;
                continue;
            }
            // The largest step between neighbouring frames close to the seam. With i = 1 it
            // compares frames 1 and 0 at the start, and n - 1 and n - 2 at the end.
            float nearby = 0.0f;
            for (std::size_t i = 1; i <= kNear; ++i) {
                nearby = std::max(nearby, std::abs(c.SampleAt(i, ch) - c.SampleAt(i - 1, ch)));
                nearby = std::max(nearby, std::abs(c.SampleAt(n - i, ch) - c.SampleAt(n - i - 1, ch)));
            }
            const float seam = std::abs(c.SampleAt(0, ch) - c.SampleAt(n - 1, ch));
            // The seam may be half as large again as the steps around it, plus four 16-bit units
            // so that a nearly silent join is not failed by rounding. A nearby step of 0.02 allows
            // about 0.0301.
            EXPECT_LE(seam, 1.5f * nearby + 4.0f / 32768.0f) << name << " channel " << ch;
        }
    }
}
