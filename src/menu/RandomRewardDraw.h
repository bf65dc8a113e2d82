// The loot pallet's reward: a sum of cash or the unlocking of one locked
// shop item, drawn from the pools of still-locked items. Empty pools pass
// their share of the draw on to the next kind (forklift, decal, paint,
// driver), and with nothing left to unlock the reward is always cash.
#pragma once
#include <functional>
#include <vector>

struct RewardPools {
    // Locked unlock ids of each kind, in ascending order.
    std::vector<int> forklifts;  // 0-3
    std::vector<int> paints;     // 10-34
    std::vector<int> drivers;    // 50-79
    std::vector<int> decals;     // 102-131

    bool AllEmpty() const { return forklifts.empty() && paints.empty() && drivers.empty() && decals.empty(); }
};

struct RewardChoice {
    enum class Kind { Cash, Forklift, Decal, Paint, Driver };
    Kind kind = Kind::Cash;
    int unlockId = -1;  // the item won
    int cash = 0;       // the sum won
    int picture = 0;    // child of the kind's picture holder (or of the cash pictures)
    // Every item is (or, with this reward, will be) unlocked.
    bool completesCollection = false;
};

namespace RandomRewardDraw {
// A whole number in [min, maxExclusive).
using Range = std::function<int(int min, int maxExclusive)>;

RewardChoice Draw(const RewardPools& pools, const Range& range);
// The cash sum and its picture for a cash draw of 0 to 100.
RewardChoice CashFor(int draw);
// The first unlock id of each kind's range.
int BaseOf(RewardChoice::Kind kind);
}  // namespace RandomRewardDraw
