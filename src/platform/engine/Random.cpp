#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(1);
    return generator;
}
}  // namespace

namespace Random {
void InitState(uint32_t seed) { Generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping, not std::uniform_int_distribution: its results differ
    // between standard libraries and runs must repeat everywhere.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t r = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

float value() { return static_cast<float>(Generator()() / 4294967295.0); }
}  // namespace Random
