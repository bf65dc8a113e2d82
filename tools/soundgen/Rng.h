// A small seeded random source (splitmix64): the same seed gives the same
// sounds on every machine and every build.
#pragma once
#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    // Uniform in [-1, 1): white noise.
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
    // Uniform in 0 .. count-1.
    int Below(int count) { return static_cast<int>(Uniform() * count); }
    bool Chance(double p) { return Uniform() < p; }

private:
    std::uint64_t state_;
};
