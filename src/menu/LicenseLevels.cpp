/*
 * Counts thresholds to turn experience into a level, and indexes them to turn a level into the two
 * ends of its bar, clamping levels and indices that are out of range.
 */
#include "menu/LicenseLevels.h"

#include <algorithm>

namespace LicenseLevels {
namespace {
int Clamped(int level, const std::vector<int>& thresholds) {
    return std::clamp(level, 1, static_cast<int>(thresholds.size()));
}
int At(const std::vector<int>& thresholds, int index) {
    if (thresholds.empty()) return 0;
    return thresholds[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(thresholds.size()) - 1))];
}
}  // namespace

const std::vector<int>& Thresholds() {
    static const std::vector<int> thresholds = {0, 25, 100, 200, 400, 800, 1600, 3200, 6400, 12800};
    return thresholds;
}

int LevelOf(int experience, const std::vector<int>& thresholds) {
    // With the default table, 150 experience reaches 0, 25 and 100, so the level is 3.
    const auto reached = std::count_if(thresholds.begin(), thresholds.end(), [&](int t) { return t <= experience; });
    // Negative experience reaches no threshold and still gives level 1.
    return std::max(1, static_cast<int>(reached));
}

int LowerBound(int level, const std::vector<int>& thresholds) {
    const int top = static_cast<int>(thresholds.size());
    // Level 3 spans 100 to 200; level 10 spans 6400 to 12800, as level 9 does.
    level = Clamped(level, thresholds);
    // The top level has no level above it: it keeps the span below, full.
    return level == top ? At(thresholds, top - 2) : At(thresholds, level - 1);
}

int UpperBound(int level, const std::vector<int>& thresholds) {
    const int top = static_cast<int>(thresholds.size());
    level = Clamped(level, thresholds);
    return level == top ? At(thresholds, top - 1) : At(thresholds, level);
}
}  // namespace LicenseLevels
