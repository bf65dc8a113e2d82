// The device's wall clock as the profile sees it. Tests freeze it so that
// every moment they check is fixed.
#pragma once
#include <chrono>
#include <optional>

namespace GameClock {
using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
// A moment that Now answers until it is cleared with nullopt.
void Freeze(std::optional<TimePoint> moment);
}  // namespace GameClock
