/*
 * Mixes, measures and finishes audio held as interleaved floats, so frame f of channel c sits at f
 * * channels + c. Sounds are added into a silent buffer of fixed length, and the sums are not
 * clipped. Folding shortens the buffer and changes its levels, so normalize after it, not before.
 */
#include "Signal.h"

#include <algorithm>
#include <cassert>

Signal::Signal(int rate, int channels, double seconds)
    : rate_(rate), channels_(channels), data_(Dsp::Frames(seconds, rate) * static_cast<std::size_t>(channels), 0.0f) {}

void Signal::Add(const Mono& sound, double atSeconds, float gain, float pan) {
    // Negative when the sound begins before the buffer does; its early frames are then skipped.
    const auto start = static_cast<std::ptrdiff_t>(std::lround(atSeconds * rate_));
    const auto frames = static_cast<std::ptrdiff_t>(FrameCount());
    float gains[2] = {gain, gain};
    if (channels_ == 2) {
        const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        // The root of two keeps the centre at unity: pan 0 gives 0.707 * 1.414 = 1 on both sides,
        // while pan -1 gives 1.414 left and 0 right.
        gains[0] = gain * static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
        gains[1] = gain * static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    }
    // Only the part of the sound that lands inside the buffer.
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, -start);
    // With start -100 and a 300-frame sound, first is 100 and last at most 300, so start + first
    // is never negative.
    const std::ptrdiff_t last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(sound.size()), frames - start);
    if (first >= last) return;
    const float* in = sound.data() + first;
    float* out = data_.data() + (start + first) * channels_;
    const std::ptrdiff_t count = last - first;
    if (channels_ == 1) {
        for (std::ptrdiff_t i = 0; i < count; ++i) out[i] += in[i] * gains[0];
        return;
    }
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        out[2 * i] += in[i] * gains[0];
        out[2 * i + 1] += in[i] * gains[1];
    }
}

void Signal::Add(const Signal& other, float gain) {
    assert(other.channels_ == channels_ && other.rate_ == rate_);
    // Lengths may differ; the longer signal's extra samples are left out or left alone.
    const std::size_t n = std::min(data_.size(), other.data_.size());
    for (std::size_t i = 0; i < n; ++i) data_[i] += other.data_[i] * gain;
}

void Signal::Scale(float gain) {
    for (float& v : data_) v *= gain;
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float v : data_) peak = std::max(peak, std::abs(v));
    return peak;
}

float Signal::Rms() const {
    double sum = 0.0;
    for (float v : data_) sum += static_cast<double>(v) * v;
    return data_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

void Signal::NormalizePeak(double dbfs) {
    const float peak = Peak();
    // Silence stays as it is, which also avoids dividing by zero.
    if (peak > 0.0f) Scale(Dsp::DbToGain(dbfs) / peak);
}

void Signal::FoldIntoLoop(double seconds) {
    const std::size_t loop = Dsp::Frames(seconds, rate_) * static_cast<std::size_t>(channels_);
    assert(loop > 0 && loop <= data_.size());
    // The modulo wraps a tail longer than the loop several times. As loop is a whole number of
    // frames, channels stay aligned: in a stereo loop of 8 samples, sample 19 lands on 3, both
    // right.
    for (std::size_t i = loop; i < data_.size(); ++i) data_[i % loop] += data_[i];
    data_.resize(loop);
}

void Signal::FadeEnds(double inSeconds, double outSeconds) {
    const std::size_t frames = FrameCount();
    const std::size_t in = std::min(frames, Dsp::Frames(inSeconds, rate_));
    const std::size_t out = std::min(frames, Dsp::Frames(outSeconds, rate_));
    for (std::size_t f = 0; f < frames; ++f) {
        float g = 1.0f;
        if (f < in) g = static_cast<float>(f) / static_cast<float>(in);
        // Where the fades overlap, the smaller gain wins. A zero-length fade never reaches its
        // division.
        if (frames - 1 - f < out) g = std::min(g, static_cast<float>(frames - 1 - f) / static_cast<float>(out));
        if (g < 1.0f) {
            for (int c = 0; c < channels_; ++c) At(f, c) *= g;
        }
    }
}

Mono Signal::Channel(int channel) const {
    Mono out(FrameCount());
    for (std::size_t f = 0; f < out.size(); ++f) out[f] = At(f, channel);
    return out;
}

AudioClip Signal::ToClip(const std::string& name) const { return AudioClip::FromFloat(name, rate_, channels_, data_); }
