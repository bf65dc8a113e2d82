/*
 * Builds decoded sounds from 16-bit or float samples and works out their length and single values.
 * Samples sit in one interleaved vector, and the frame arithmetic relies on it holding whole
 * frames at a positive rate and channel count.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> interleaved)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(interleaved)) {
    assert(sampleRate_ > 0 && channels_ > 0);
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0);
}

AudioClip AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::span<const float> interleaved) {
    std::vector<std::int16_t> samples(interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        // NaN becomes silence rather than an arbitrary integer.
        // Scaling by 32768 keeps 16-bit input exact through a float round trip.
        const float v = std::isnan(interleaved[i]) ? 0.0f : std::clamp(interleaved[i], -1.0f, 1.0f) * 32768.0f;
        const float rounded = v < 0.0f ? v - 0.5f : v + 0.5f;  // halves away from zero, as lround
        // Positive full scale needs this clamp: 1.0 scales to 32768, one more than 16 bits hold,
        // and is stored as 32767, while -1.0 fits exactly as -32768.
        samples[i] = static_cast<std::int16_t>(std::clamp(static_cast<int>(rounded), -32768, 32767));
    }
    return AudioClip(std::move(name), sampleRate, channels, std::move(samples));
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    assert(frame < FrameCount() && channel >= 0 && channel < channels_);
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    return static_cast<float>(samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)]) /
           32768.0f;
}
