// Hearing what OpenAL Soft really mixes: its wave-file writer records the
// output of a scenario, and small spectral helpers measure the recording.
//
// OpenAL Soft reads its configuration once per process, before the first
// device opens, so RecordOpenALMix runs the scenario in a fresh copy of the
// test program (a gtest death test in "threadsafe" style). Call it at most
// once per test, from the test's body; the scenario runs in that child, so
// it only drives the device and leaves checks to the caller.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Result.h"

// Lets a scenario wait for the mixer, which runs at the pace of real time.
class MixClock {
public:
    explicit MixClock(std::filesystem::path wavPath) : wavPath_(std::move(wavPath)) {}
    // Returns once the file holds `frames` more frames than at the call.
    void Wait(std::size_t frames);
    // Notes how many frames the file holds now: every one of them was mixed
    // before this call. Changes made just before a mark show some frames after it.
    void Mark();
    const std::vector<std::size_t>& Marks() const { return marks_; }
    std::size_t FramesWritten();

private:
    std::filesystem::path wavPath_;
    std::size_t dataOffset_ = 0;
    std::size_t frameBytes_ = 0;
    std::vector<std::size_t> marks_;
};

struct MixRecording {
    AudioClip mix;
    std::vector<std::size_t> marks;  // frame counts noted by MixClock::Mark, in order
};

// Frames to skip after a mark before the mixer surely plays the new state,
// and a window long enough to tell frequencies a few hertz apart.
inline constexpr std::size_t kMixSettleFrames = 8192;
inline constexpr std::size_t kMixWindowFrames = 8820;

Result<MixRecording> RecordOpenALMix(const std::function<void(AudioDevice&, MixClock&)>& scenario);

// A sine tone at half of full scale; it loops without a click when
// `hz * seconds` is a whole number.
std::shared_ptr<const AudioClip> MakeTone(float hz, float seconds, int sampleRate = 44100);
// Amplitude (0..1) of the frequency in the mean of all channels over the frames.
float ToneAmplitude(const AudioClip& clip, std::size_t first, std::size_t count, float hz);
// The strongest frequency between `lowHz` and `highHz`.
float DominantFrequency(const AudioClip& clip, std::size_t first, std::size_t count, float lowHz, float highHz);
