/*
 * Picks a reward in stages, with the random source passed in so that a caller can fix the results.
 * A first draw chooses cash or item; a cash draw then goes through a table, while an item draw
 * chooses the kind and then one id from that kind's pool.
 */
#include "menu/RandomRewardDraw.h"

namespace RandomRewardDraw {
namespace {
using Kind = RewardChoice::Kind;

// Draws of 61 to 100 give cash; below that an item.
constexpr int kFirstCashDraw = 61;

// Returns a reference to the pool itself, which IsLastItem() relies on when it compares addresses.
const std::vector<int>& PoolOf(const RewardPools& pools, Kind kind) {
    switch (kind) {
        case Kind::Forklift: return pools.forklifts;
        case Kind::Decal: return pools.decals;
        case Kind::Paint: return pools.paints;
        default: return pools.drivers;
    }
}

// Where the item draw ends: no share may fall past the last kind with items.
int ItemDrawEnd(const RewardPools& pools) {
    // The end is exclusive. With only paints and forklifts left the draw gives 0 to 69, so
    // ItemKindFor() cannot fall through to the empty driver pool.
    if (!pools.drivers.empty()) return 101;
    if (!pools.paints.empty()) return 70;
    if (!pools.decals.empty()) return 10;
    return 5;
}

// The order of the tests passes on the share of an empty pool: a 3 with no forklifts becomes a
// decal, and with no decals either, a paint.
Kind ItemKindFor(const RewardPools& pools, int c) {
    if (c <= 5 && !pools.forklifts.empty()) return Kind::Forklift;
    if (c <= 10 && !pools.decals.empty()) return Kind::Decal;
    if (c <= 70 && !pools.paints.empty()) return Kind::Paint;
    return Kind::Driver;
}

// The last item of the collection: its pool held one id and the other
// pools that count (forklifts, paints, drivers) were empty.
bool IsLastItem(const RewardPools& pools, Kind kind) {
    const std::vector<const std::vector<int>*> counted = {&pools.forklifts, &pools.paints, &pools.drivers};
    const std::vector<int>& own = PoolOf(pools, kind);
    if (own.size() != 1) return false;
    for (const std::vector<int>* pool : counted) {
        // The address test skips the kind's own pool, which still holds the id being won.
        if (pool != &own && !pool->empty()) return false;
    }
    return true;
}
}  // namespace

int BaseOf(Kind kind) {
    switch (kind) {
        case Kind::Forklift: return 0;
        case Kind::Paint: return 10;
        case Kind::Driver: return 50;
        // Decal ids start at 102, so the first one gets picture 2, not 0.
        case Kind::Decal: return 100;
        default: return 0;
    }
}

RewardChoice CashFor(int draw) {
    RewardChoice choice;
    struct Row {
        int from, cash, picture;
    };
    // Rows run from the highest threshold down and the first match wins, so their order matters:
    // 86 to 98 gives 10000, and 50 or less gives 1000.
    static constexpr Row kRows[] = {{99, 25000, 4}, {86, 10000, 3}, {71, 5000, 2}, {51, 2500, 1}, {0, 1000, 0}};
    for (const Row& row : kRows) {
        if (draw >= row.from) {
            choice.cash = row.cash;
            choice.picture = row.picture;
            break;
        }
    }
    return choice;
}

RewardChoice Draw(const RewardPools& pools, const Range& range) {
    int b = range(0, 101);
    const bool nothingLeft = pools.AllEmpty();
    // With no items left, an item result is drawn again within the cash range, so the item branch
    // below never meets four empty pools.
    if (nothingLeft && b <= 60) b = range(kFirstCashDraw, 101);
    if (b >= kFirstCashDraw) {
        // The sum comes from a fresh draw; reusing b, which is at least 61 here, would rule out
        // the smallest sum.
        RewardChoice cash = CashFor(range(0, 101));
        cash.completesCollection = nothingLeft;
        return cash;
    }
    const Kind kind = ItemKindFor(pools, range(0, ItemDrawEnd(pools)));
    const std::vector<int>& pool = PoolOf(pools, kind);
    RewardChoice item;
    item.kind = kind;
    item.unlockId = pool[static_cast<size_t>(range(0, static_cast<int>(pool.size())))];
    // The picture index counts from the kind's base: driver 57 shows picture 7.
    item.picture = item.unlockId - BaseOf(kind);
    item.completesCollection = IsLastItem(pools, kind);
    return item;
}
}  // namespace RandomRewardDraw
