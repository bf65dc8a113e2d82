// An envelope stepped one sample at a time: a linear attack, a hold until
// the note is let go, then an exponential fall of 60 dB per `t60` seconds.
// With no attack and no hold it is a plain decay from 1.
#pragma once
#include <cmath>

class Envelope {
public:
    Envelope(double attack, double length, double t60, int rate)
        : attackStep_(attack > 0.0 ? 1.0 / (attack * rate) : 1.0),
          holdSamples_(static_cast<long>(length * rate)),
          fall_(std::exp(-6.9078 / (t60 * rate))),
          value_(attack > 0.0 ? 0.0 : 1.0) {}
    static Envelope Decay(double t60, int rate) { return Envelope(0.0, 0.0, t60, rate); }

    float Next() {
        const double out = value_;
        if (rising_) {
            value_ = std::min(1.0, value_ + attackStep_);
            rising_ = value_ < 1.0;
        }
        if (++samples_ > holdSamples_ && !rising_) value_ *= fall_;
        return static_cast<float>(out);
    }

private:
    double attackStep_;
    long holdSamples_;
    double fall_;
    double value_;
    bool rising_ = value_ < 1.0;
    long samples_ = 0;
};
