// The loot box's draw with a scripted random source (each number the draw
// asks for is given in turn, and the range it asked in is kept) and with
// the game's seeded source.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "level_ui/LootBoxDraw.h"
#include "platform/engine/Random.h"

namespace {
using Kind = LootReward::Kind;

struct Script {
    explicit Script(std::initializer_list<int> scripted) : numbers(scripted) {}
    std::deque<int> numbers;
    std::vector<std::pair<int, int>> asked;
    LootBoxDraw::RandomRange Range() {
        return [this](int from, int to) {
            asked.emplace_back(from, to);
            EXPECT_FALSE(numbers.empty()) << "the draw asked for more numbers than scripted";
            if (numbers.empty()) return from;
            int n = numbers.front();
            numbers.pop_front();
            EXPECT_GE(n, from);
            EXPECT_LT(n, to);
            return n;
        };
    }
};

// Unlock values: everything locked unless listed as unlocked.
LootBoxDraw::UnlockLookup Unlocked(std::set<int> ids) {
    return [ids](int id) { return ids.count(id) ? 1 : 0; };
}

std::set<int> Range(int from, int to) {
    std::set<int> ids;
    for (int i = from; i <= to; ++i) ids.insert(i);
    return ids;
}

std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& p : parts) all.insert(p.begin(), p.end());
    return all;
}

TEST(LootBoxDraw, CutPointsShareTheItemDraw) {
    struct Case {
        int r;
        Kind kind;
        int firstId;
    };
    const Case cases[] = {{0, Kind::Forklift, 0}, {5, Kind::Forklift, 0},  {6, Kind::Decal, 102}, {10, Kind::Decal, 102},
                          {11, Kind::Paint, 10},  {70, Kind::Paint, 10},   {71, Kind::Driver, 50}, {100, Kind::Driver, 50}};
    for (const Case& c : cases) {
        Script s{{60, c.r, 0}};
        LootReward r = LootBoxDraw::Draw(Unlocked({}), false, true, s.Range());
        EXPECT_EQ(r.kind, c.kind) << c.r;
        EXPECT_EQ(r.unlockId, c.firstId) << c.r;
        EXPECT_EQ(r.imageChild, c.firstId - LootBoxDraw::BaseOf(c.kind)) << c.r;
        ASSERT_EQ(s.asked.size(), 3u);
        EXPECT_EQ(s.asked[1], std::make_pair(0, 101));
    }
}

TEST(LootBoxDraw, EmptyKindsPassTheirShareOnAndShortenTheDraw) {
    // Only paints locked: the draw runs in 0..69 and always gives a paint.
    const auto onlyPaints = Unlocked(Join({Range(0, 9), Range(50, 99), Range(100, 149)}));
    Script s{{0, 3, 4}};
    LootReward r = LootBoxDraw::Draw(onlyPaints, false, false, s.Range());
    EXPECT_EQ(r.kind, Kind::Paint);
    EXPECT_EQ(r.unlockId, 14);
    EXPECT_EQ(s.asked[1], std::make_pair(0, 70));
    EXPECT_EQ(s.asked[2], std::make_pair(0, 25));
    // Only decals locked (offline): draws in 0..9 give decals.
    Script d{{30, 9, 29}};
    r = LootBoxDraw::Draw(Unlocked(Join({Range(0, 99)})), false, false, d.Range());
    EXPECT_EQ(r.kind, Kind::Decal);
    EXPECT_EQ(r.unlockId, 131);
    EXPECT_EQ(r.imageChild, 31);
    EXPECT_EQ(d.asked[1], std::make_pair(0, 10));
    // Forklifts gone: a low draw falls to the decals.
    Script f{{10, 2, 0}};
    EXPECT_EQ(LootBoxDraw::Draw(Unlocked(Range(0, 3)), false, false, f.Range()).kind, Kind::Decal);
}

TEST(LootBoxDraw, CashTableBounds) {
    const std::pair<int, int> cases[] = {{0, 1000},   {50, 1000},  {51, 2500},  {70, 2500},  {71, 5000},
                                         {85, 5000},  {86, 10000}, {98, 10000}, {99, 25000}, {100, 25000}};
    for (auto [c, cash] : cases) {
        Script s{{61, c}};
        LootReward r = LootBoxDraw::Draw(Unlocked({}), false, true, s.Range());
        EXPECT_EQ(r.kind, Kind::Cash);
        EXPECT_EQ(r.cash, cash) << c;
        EXPECT_EQ(r.captionKey, "CashReward");
    }
    EXPECT_EQ(LootBoxDraw::Cash(98).imageChild, 3);
    EXPECT_EQ(LootBoxDraw::Cash(99).imageChild, 4);
    EXPECT_EQ(LootBoxDraw::Cash(51).imageChild, 1);
}

TEST(LootBoxDraw, WinterLevelsGiveTheirOwnItemsFirstInOrder) {
    std::set<int> unlocked;
    const std::pair<Kind, int> expected[] = {{Kind::Driver, 80}, {Kind::Paint, 33}, {Kind::Decal, 132}};
    const int children[] = {30, 23, 32};
    for (int i = 0; i < 3; ++i) {
        Script s{{99}};
        LootReward r = LootBoxDraw::Draw(Unlocked(unlocked), true, true, s.Range());
        EXPECT_EQ(r.kind, expected[i].first);
        EXPECT_EQ(r.unlockId, expected[i].second);
        EXPECT_EQ(r.imageChild, children[i]);
        unlocked.insert(r.unlockId);
    }
    // All three owned: the draw goes on as anywhere else.
    Script s{{99, 40}};
    EXPECT_EQ(LootBoxDraw::Draw(Unlocked(unlocked), true, true, s.Range()).kind, Kind::Cash);
}

TEST(LootBoxDraw, CollectionCompleteWhenNothingToDriveIsLeft) {
    const auto everything = Unlocked(Range(0, 200));
    // Online: a low first number is drawn again among the cash numbers.
    Script online{{10, 75, 20}};
    LootReward r = LootBoxDraw::Draw(everything, false, true, online.Range());
    EXPECT_EQ(r.kind, Kind::Cash);
    EXPECT_TRUE(r.completesCollection);
    EXPECT_EQ(online.asked[1], std::make_pair(61, 101));
    // Offline: no redraw and no achievement; with nothing left it still pays cash.
    Script offline{{10, 20}};
    r = LootBoxDraw::Draw(everything, false, false, offline.Range());
    EXPECT_EQ(r.kind, Kind::Cash);
    EXPECT_FALSE(r.completesCollection);
    // The last paint with forklifts and drivers all owned completes it.
    Script last{{0, 50, 0}};
    r = LootBoxDraw::Draw(Unlocked(Join({Range(0, 9), Range(10, 33), Range(50, 99)})), false, false, last.Range());
    EXPECT_EQ(r.unlockId, 34);
    EXPECT_TRUE(r.completesCollection);
    // A last decal counts only with forklifts, paints and drivers gone.
    Script decal{{0, 5, 0}};
    r = LootBoxDraw::Draw(Unlocked(Join({Range(0, 99), Range(100, 130)})), false, false, decal.Range());
    EXPECT_EQ(r.unlockId, 131);
    EXPECT_TRUE(r.completesCollection);
    Script notLast{{0, 80, 0}};
    EXPECT_FALSE(LootBoxDraw::Draw(Unlocked({}), false, false, notLast.Range()).completesCollection);
}

TEST(LootBoxDraw, SeededSourceSharesOutAsTheCutPointsSay) {
    Random::InitState(7);
    std::map<Kind, int> counts;
    const auto range = [](int from, int to) { return Random::Range(from, to); };
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[LootBoxDraw::Draw(Unlocked({}), false, true, range).kind];
    // Cash 40/101; of the items forklift 6/101, decal 5/101, paint 60/101, driver 30/101.
    EXPECT_NEAR(counts[Kind::Cash] / double(draws), 40.0 / 101, 0.015);
    EXPECT_NEAR(counts[Kind::Forklift] / double(draws), 61.0 / 101 * 6 / 101, 0.01);
    EXPECT_NEAR(counts[Kind::Decal] / double(draws), 61.0 / 101 * 5 / 101, 0.01);
    EXPECT_NEAR(counts[Kind::Paint] / double(draws), 61.0 / 101 * 60 / 101, 0.015);
    EXPECT_NEAR(counts[Kind::Driver] / double(draws), 61.0 / 101 * 30 / 101, 0.015);
}
}  // namespace
