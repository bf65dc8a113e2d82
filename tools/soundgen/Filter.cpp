/*
 * Computes the coefficients for Filter and OnePole ahead of time, so that processing a sample
 * takes only a few multiplications and additions.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

void Filter::Set(Kind kind, double hz, double q, int rate, double gainDb) {
    // Staying at or below 0.45 of the rate keeps w under pi, so alpha is positive for a positive
    // q.
    hz = std::clamp(hz, 10.0, rate * 0.45);
    const double w = kTau * hz / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Kind::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Kind::BandPass:  // peak gain 1 at the centre
        b0 = alpha, b1 = 0, b2 = -alpha;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    default: {
        // The centre gain is a * a, hence 40 rather than 20: 6 dB gives an a of about 1.41 and a
        // gain of about 2.
        const double a = std::pow(10.0, gainDb / 40.0);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
    }
    }
    // Only the coefficients change; z1_ and z2_ carry on, so a sweep does not restart the filter.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

OnePole::OnePole(double hz, int rate)
    : k_(static_cast<float>(1.0 - std::exp(-kTau * hz / rate))) {}
