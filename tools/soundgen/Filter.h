// Second-order filter sections (the usual cookbook biquads) and a one-pole
// smoother. Coefficients may change per sample for sweeps.
#pragma once

class Filter {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Filter() = default;
    Filter(Kind kind, double hz, double q, int rate, double gainDb = 0.0) { Set(kind, hz, q, rate, gainDb); }
    void Set(Kind kind, double hz, double q, int rate, double gainDb = 0.0);
    float Process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// y += (x - y) * k: a gentle low-pass, or with `HighPass` its complement.
class OnePole {
public:
    OnePole(double hz, int rate);
    float LowPass(float x) { return y_ += (x - y_) * k_; }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float k_;
    float y_ = 0.0f;
};
