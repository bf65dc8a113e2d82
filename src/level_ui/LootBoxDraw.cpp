/*
 * Picks what a loot box holds without changing any state: unlock values and random numbers both
 * come in through the caller's functions, and the result goes out as a LootReward. Draw lists the
 * ids still locked, takes a first number and hands over to DrawAfter, which tries the winter
 * items, then decides between cash and an item, then picks the category and finally one id from
 * its pool with equal chances. Unlocking the item or paying the cash is left to the caller.
 */
#include "level_ui/LootBoxDraw.h"

namespace {
using Kind = LootReward::Kind;
using Pools = LootBoxDraw::Pools;

constexpr int kFirstCashDraw = 61;

// Both ends are included, so 0 to 3 checks four ids. The result is empty once the whole range is
// unlocked, which the draw reads as a category with nothing to give.
std::vector<int> Locked(const LootBoxDraw::UnlockLookup& unlock, int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) {
        if (unlock(id) == 0) ids.push_back(id);
    }
    return ids;
}

// Returns a reference into `p`, not a copy, because LastItem recognises its own pool by address.
// Cash has no pool and would fall to the drivers, so pass item kinds only.
const std::vector<int>& PoolOf(const Pools& p, Kind kind) {
    switch (kind) {
        case Kind::Forklift: return p.forklifts;
        case Kind::Paint: return p.paints;
        case Kind::Decal: return p.decals;
        default: return p.drivers;
    }
}

// The rewarded pool held the last item: one id in it, and no forklift,
// paint or driver left elsewhere.
bool LastItem(const Pools& p, Kind kind) {
    const std::vector<int>& own = PoolOf(p, kind);
    if (own.size() != 1) return false;
    // Decals are not in this list: decals that are still locked do not keep a collection from
    // being complete.
    for (const std::vector<int>* other : {&p.forklifts, &p.paints, &p.drivers}) {
        if (other != &own && !other->empty()) return false;
    }
    return true;
}

const char* CaptionOf(Kind kind) {
    switch (kind) {
        case Kind::Forklift: return "NewForkliftUnlockedLabel";
        case Kind::Paint: return "NewPaintUnlockedLabel";
        case Kind::Driver: return "NewDriverUnlockedLabel";
        case Kind::Decal: return "NewDecalUnlockedLabel";
        default: return "CashReward";
    }
}

LootReward Item(const Pools& pools, Kind kind, int id) {
    LootReward r;
    r.kind = kind;
    r.unlockId = id;
    // The images count from the category's base, so decal 102 shows child 2 and driver 55 shows
    // child 5.
    r.imageChild = id - LootBoxDraw::BaseOf(kind);
    r.captionKey = CaptionOf(kind);
    r.completesCollection = LastItem(pools, kind);
    return r;
}

// A winter level's own items come before any draw, in this order.
bool SpecialItem(const Pools& pools, const LootBoxDraw::UnlockLookup& unlock, LootReward& out) {
    struct Own {
        Kind kind;
        int id;
    };
    static constexpr Own kOwn[] = {{Kind::Driver, 80}, {Kind::Paint, 33}, {Kind::Decal, 132}};
    for (const Own& own : kOwn) {
        // An own item that is already unlocked is passed over. With all three unlocked `out` stays
        // untouched and the ordinary draw follows.
        if (unlock(own.id) != 0) continue;
        out = Item(pools, own.kind, own.id);
        return true;
    }
    return false;
}

// Cut points of the item draw: a category wins when the draw is at most its
// point; an empty category's point is -1, and the draw ends after the last
// category that has items.
Kind KindFor(const Pools& p, int r) {
    // With every pool stocked, draws 0-5 give a forklift, 6-10 a decal, 11-70 a paint and 71-100 a
    // driver. With no forklifts left, 0-10 all go to decals.
    if (r <= (p.forklifts.empty() ? -1 : 5)) return Kind::Forklift;
    if (r <= (p.decals.empty() ? -1 : 10)) return Kind::Decal;
    if (r <= (p.paints.empty() ? -1 : 70)) return Kind::Paint;
    return Kind::Driver;
}

// The end is exclusive and keeps KindFor from falling through to an empty driver pool: without
// drivers the draw stops at 69, which is still a paint. -1 means that no pool has an item.
int DrawEnd(const Pools& p) {
    if (!p.drivers.empty()) return 101;
    if (!p.paints.empty()) return 70;
    if (!p.decals.empty()) return 10;
    if (!p.forklifts.empty()) return 5;
    return -1;
}
}  // namespace

int LootBoxDraw::BaseOf(Kind kind) {
    switch (kind) {
        case Kind::Paint: return 10;
        case Kind::Driver: return 50;
        case Kind::Decal: return 100;
        default: return 0;
    }
}

LootBoxDraw::Pools LootBoxDraw::LockedPools(const UnlockLookup& unlock) {
    // The order must match the fields of Pools, which are filled by position.
    return {Locked(unlock, 0, 3), Locked(unlock, 10, 34), Locked(unlock, 50, 79), Locked(unlock, 102, 131)};
}

LootReward LootBoxDraw::Cash(int draw) {
    struct Row {
        int from, cash, child;
    };
    // Rows run from the highest threshold down and the first one reached wins. A draw of 75 fails
    // 99 and 86 and stops at 71, paying 5000 with image 2.
    static constexpr Row kRows[] = {{99, 25000, 4}, {86, 10000, 3}, {71, 5000, 2}, {51, 2500, 1}, {0, 1000, 0}};
    LootReward r;
    r.captionKey = "CashReward";
    for (const Row& row : kRows) {
        if (draw < row.from) continue;
        r.cash = row.cash;
        r.imageChild = row.child;
        break;
    }
    return r;
}

LootReward LootBoxDraw::Draw(const UnlockLookup& unlock, bool special, bool online, const RandomRange& range) {
    const Pools pools = LockedPools(unlock);
    int b = range(0, 101);
    const bool nothingToDrive = pools.forklifts.empty() && pools.paints.empty() && pools.drivers.empty();
    const bool sureCash = nothingToDrive && online;
    // Moves the first number into the cash range 61-100. It only selects the cash branch; the sum
    // comes from a separate draw.
    if (sureCash && b <= 60) b = range(kFirstCashDraw, 101);
    LootReward reward = DrawAfter(pools, unlock, special, b, range);
    if (sureCash) reward.completesCollection = true;
    return reward;
}

LootReward LootBoxDraw::DrawAfter(const Pools& pools, const UnlockLookup& unlock, bool special, int b,
                                  const RandomRange& range) {
    LootReward reward;
    // Comes before the cash test, so a winter box gives its own items whatever `b` is.
    if (special && SpecialItem(pools, unlock, reward)) return reward;
    const int end = DrawEnd(pools);
    if (b >= kFirstCashDraw || end < 0) return Cash(range(0, 101));
    const Kind kind = KindFor(pools, range(0, end));
    const std::vector<int>& pool = PoolOf(pools, kind);
    return Item(pools, kind, pool[static_cast<size_t>(range(0, static_cast<int>(pool.size())))]);
}
