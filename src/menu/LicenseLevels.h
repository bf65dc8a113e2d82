// Experience as a driving license level: the thresholds, the level an
// amount of experience gives, and the span the license bar shows within a
// level. The top level keeps the span of the level below and shows full.
#pragma once
#include <vector>

namespace LicenseLevels {
inline constexpr int kTopLevel = 10;
inline constexpr int kMaxShownExperience = 12800;

// 0, 25, 100, 200, 400, 800, 1600, 3200, 6400, 12800.
const std::vector<int>& Thresholds();
// The number of thresholds at or below the experience (1 to 10).
int LevelOf(int experience, const std::vector<int>& thresholds = Thresholds());
// Lower and upper bound of the license bar for a level (1 to 10).
int LowerBound(int level, const std::vector<int>& thresholds = Thresholds());
int UpperBound(int level, const std::vector<int>& thresholds = Thresholds());
}  // namespace LicenseLevels
