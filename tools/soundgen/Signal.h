// A mono or stereo float buffer that notes and parts are mixed into.
#pragma once
#include <cstddef>
#include <vector>

#include "Dsp.h"
#include "platform/audio/AudioClip.h"

class Signal {
public:
    Signal(int rate, int channels, double seconds);

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return data_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(FrameCount()) / rate_; }
    float& At(std::size_t frame, int channel) { return data_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)]; }
    float At(std::size_t frame, int channel) const {
        return data_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }

    // Adds a mono sound starting `atSeconds` in, at `gain`, placed by `pan`
    // (-1 left .. 1 right, equal power); what would fall past the end is dropped.
    void Add(const Mono& sound, double atSeconds, float gain, float pan = 0.0f);
    // Adds a whole signal of the same shape, sample by sample.
    void Add(const Signal& other, float gain);
    void Scale(float gain);
    float Peak() const;
    float Rms() const;
    // Scales so the highest peak sits at `dbfs`.
    void NormalizePeak(double dbfs);
    // Makes a seamless loop of the first `seconds`: everything after them
    // (the ringing of the last notes) is laid over the start, as it would
    // sound when the loop comes round again.
    void FoldIntoLoop(double seconds);
    // Fades the first and last moments in and out, so a sound that is not
    // looped starts and ends on silence however sharp its attack.
    void FadeEnds(double inSeconds, double outSeconds);
    // One channel as a mono sound.
    Mono Channel(int channel) const;

    AudioClip ToClip(const std::string& name) const;

private:
    int rate_;
    int channels_;
    std::vector<float> data_;
};
