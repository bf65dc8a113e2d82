// The one source of random numbers of the game; tests and headless runs
// seed it (--seed) so runs repeat exactly.
#pragma once
#include <cstdint>

namespace Random {
void InitState(uint32_t seed);
// Integer in [minInclusive, maxExclusive); min when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float value();
}  // namespace Random
