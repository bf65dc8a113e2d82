/*
 * Answers the current time from the system clock, or the frozen moment while one is set.
 */
#include "core/GameClock.h"

namespace {
std::optional<GameClock::TimePoint>& Frozen() {
    static std::optional<GameClock::TimePoint> moment;
    return moment;
}
}  // namespace

namespace GameClock {
TimePoint Now() { return Frozen() ? *Frozen() : std::chrono::system_clock::now(); }

void Freeze(std::optional<TimePoint> moment) { Frozen() = moment; }
}  // namespace GameClock
