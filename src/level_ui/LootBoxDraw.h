// The reward inside a level's loot box: one still-locked shop item or a sum
// of cash. Locked forklifts (0-3), paints (10-34), drivers (50-79) and
// decals (102-131) share the item draw by cut points; a winter level hands
// out its own driver 80, paint 33 and decal 132 first.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct LootReward {
    enum class Kind { Cash = 0, Forklift = 1, Paint = 2, Driver = 3, Decal = 4 };
    Kind kind = Kind::Cash;
    int unlockId = -1;
    int imageChild = 0;  // child of the kind's image group (or of the cash images)
    int cash = 0;
    // Every collectable item is unlocked now (achievement 4).
    bool completesCollection = false;
    // Localization key of the collect button's caption.
    std::string captionKey;
};

class LootBoxDraw {
public:
    // Unlock value of an id (0 locked).
    using UnlockLookup = std::function<int(int unlockId)>;
    // A whole number in [min, maxExclusive).
    using RandomRange = std::function<int(int min, int maxExclusive)>;

    struct Pools {
        std::vector<int> forklifts, paints, drivers, decals;
    };

    static Pools LockedPools(const UnlockLookup& unlock);
    // `online`: achievements are in use, which makes a box with no forklift,
    // paint or driver left always pay cash.
    static LootReward Draw(const UnlockLookup& unlock, bool special, bool online, const RandomRange& range);
    // The cash sum for a draw of 0..100.
    static LootReward Cash(int draw);
    static int BaseOf(LootReward::Kind kind);

private:
    // The draw once the first number `b` is known (61 and above: cash).
    static LootReward DrawAfter(const Pools& pools, const UnlockLookup& unlock, bool special, int b,
                                const RandomRange& range);
};
