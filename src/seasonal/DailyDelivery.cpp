/*
 * Turns the local calendar day into a random seed and installs it in Awake, ahead of any draws
 * that depend on it.
 */
#include "seasonal/DailyDelivery.h"

#include <string>

#include "core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Random.h"
#include "platform/text/CivilTime.h"

REGISTER_COMPONENT(DailyDelivery);

void DailyDelivery::Reflect(TypeBuilder<DailyDelivery>&) {}

uint32_t DailyDelivery::SeedFor(std::chrono::system_clock::time_point moment) {
    const auto civil = text::LocalCivilTime(moment);
    // A fixed seed stands in when the local date cannot be worked out.
    if (!civil) return 1;
    // Neighbouring dates should not give neighbouring seeds: mix the day number.
    uint64_t z = static_cast<uint64_t>(civil->year * 10000 + civil->month * 100 + civil->day) + 0x9e3779b97f4a7c15ull;
    // Unsigned arithmetic wraps, so overflow here is well defined; the low 32 bits become the
    // seed.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

void DailyDelivery::Awake() {
    const auto now = GameClock::Now();
    const uint32_t seed = SeedFor(now);
    Random::InitState(seed);
    Debug::Log("Daily delivery seed " + std::to_string(seed));
}
