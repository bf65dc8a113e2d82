/*
 * Checks the OpenAL device by measuring the sound it mixes instead of asking for its state. Each
 * test hands RecordOpenALMix a script that plays tones and calls Segment after each change;
 * Segment sets a mark and lets the clock run. Once the recording is complete, After turns a mark's
 * index into the window of frames to measure, so the order of Segment calls must match the indexes
 * used below.
 */
#include <gtest/gtest.h>

#include "support/WaveRecording.h"

namespace {
// Frames [mark + settle, mark + settle + window) of the recording.
struct Window {
    std::size_t first;
    std::size_t count = kMixWindowFrames;
};

// A mark that was never set throws from at(); the window's length keeps its default.
Window After(const MixRecording& r, std::size_t mark) { return {r.marks.at(mark) + kMixSettleFrames}; }

// Plays, marks, and lets the mixer run long enough for one measuring window.
void Segment(MixClock& clock) {
    clock.Mark();
    // The wait covers the settling time and the window together; a shorter one could leave the
    // last window reaching past the end of the mix.
    clock.Wait(kMixSettleFrames + kMixWindowFrames);
}
}  // namespace

TEST(OpenALAudioDevice, DoublingThePitchDoublesTheFrequencyHeard) {
    Result<MixRecording> recording = RecordOpenALMix([](AudioDevice& device, MixClock& clock) {
        const VoiceId voice = device.CreateVoice();
        device.SetClip(voice, MakeTone(440.0f, 1.0f));
        device.SetLoop(voice, true);
        device.Play(voice);
        Segment(clock);
        device.SetPitch(voice, 2.0f);
        Segment(clock);
    });
    ASSERT_TRUE(recording.ok()) << recording.error();
    ASSERT_EQ(recording->marks.size(), 2u);
    const AudioClip& mix = recording->mix;
    EXPECT_EQ(mix.SampleRate(), 44100);
    const Window before = After(*recording, 0), after = After(*recording, 1);
    ASSERT_LE(after.first + after.count, mix.FrameCount());
    // The search range has to hold both 440 Hz and its double, 880 Hz.
    const float low = DominantFrequency(mix, before.first, before.count, 100.0f, 3000.0f);
    const float high = DominantFrequency(mix, after.first, after.count, 100.0f, 3000.0f);
    EXPECT_NEAR(low, 440.0f, 4.0f);
    EXPECT_NEAR(high / low, 2.0f, 0.02f);
    EXPECT_GT(ToneAmplitude(mix, after.first, after.count, high), 0.1f) << "the tone is heard, not just noise";
}

TEST(OpenALAudioDevice, ListenerPauseSilencesAllButTheIgnoringVoiceAndHoldsOneShotsUntilItEnds) {
    Result<MixRecording> recording = RecordOpenALMix([](AudioDevice& device, MixClock& clock) {
        const VoiceId music = device.CreateVoice();
        device.SetClip(music, MakeTone(440.0f, 1.0f));
        device.SetLoop(music, true);
        device.SetIgnoreListenerPause(music, true);
        const VoiceId engine = device.CreateVoice();
        device.SetClip(engine, MakeTone(660.0f, 1.0f));
        device.SetLoop(engine, true);
        device.Play(music);
        device.Play(engine);
        Segment(clock);
        device.SetListenerPaused(true);
        // The one-shot is asked for during the pause, so it must be missing from the second window
        // and heard in the third.
        device.PlayOneShot(MakeTone(1000.0f, 1.0f), 1.0f, 1.0f);
        Segment(clock);
        device.SetListenerPaused(false);
        Segment(clock);
    });
    ASSERT_TRUE(recording.ok()) << recording.error();
    ASSERT_EQ(recording->marks.size(), 3u);
    const AudioClip& mix = recording->mix;
    struct Expect {
        const char* phase;
        Window window;
        bool music, engine, oneShot;
    };
    // The three sounds have different frequencies, so each can be picked out of the same mix by
    // its own tone.
    for (const Expect& e : {Expect{"playing", After(*recording, 0), true, true, false},
                            Expect{"listener paused", After(*recording, 1), true, false, false},
                            Expect{"resumed", After(*recording, 2), true, true, true}}) {
        ASSERT_LE(e.window.first + e.window.count, mix.FrameCount()) << e.phase;
        auto heard = [&](float hz) { return ToneAmplitude(mix, e.window.first, e.window.count, hz) > 0.05f; };
        EXPECT_EQ(heard(440.0f), e.music) << e.phase;
        EXPECT_EQ(heard(660.0f), e.engine) << e.phase;
        EXPECT_EQ(heard(1000.0f), e.oneShot) << e.phase;
    }
}
