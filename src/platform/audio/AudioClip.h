// A decoded sound: interleaved 16-bit samples with their rate and channel
// count. Clips are immutable once built and shared between voices.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> interleaved);

    // Converts samples in -1..1 (values beyond are clamped) to 16 bits.
    static AudioClip FromFloat(std::string name, int sampleRate, int channels,
                               std::span<const float> interleaved);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Length in seconds at the clip's own rate.
    float Length() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // One sample scaled to -1..1.
    float SampleAt(std::size_t frame, int channel) const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};
