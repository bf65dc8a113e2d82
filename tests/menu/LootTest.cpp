// The loot pallet: the countdown kept in the profile, the collection behind
// a rewarded advert, the draw of the reward and the claim.
#include <gtest/gtest.h>

#include <deque>

#include "MenuFixture.h"
#include "menu/RandomRewardDraw.h"
#include "platform/engine/Transform.h"

namespace {
using Kind = RewardChoice::Kind;

// A draw that answers the numbers it is given, checking each range asked for.
struct ScriptedDraws {
    // One expected draw: the range the code must ask for, with max exclusive, and the number it
    // gets back. {0, 4, 2} expects a draw among 0 to 3 and answers 2.
    struct Step {
        int min, max, value;
    };
    std::deque<Step> steps;
    RandomRewardDraw::Range Range() {
        // The lambda captures this, so the ScriptedDraws object must outlive the function it hands
        // out. Steps are popped from the object itself, which lets the test see afterwards whether
        // any are left.
        return [this](int min, int max) {
            EXPECT_FALSE(steps.empty()) << "an unexpected draw in [" << min << ", " << max << ")";
            // After the failure is recorded the draw still needs a number: min lies in the range,
            // while front() on an empty deque would be undefined behaviour.
            if (steps.empty()) return min;
            const Step step = steps.front();
            steps.pop_front();
            EXPECT_EQ(min, step.min);
            EXPECT_EQ(max, step.max);
            return step.value;
        };
    }
};

// Both ends are included, so Ids(0, 3) holds four ids and Ids(50, 79) holds thirty.
std::vector<int> Ids(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The pools stand in the order forklifts, paints, drivers, decals, with 4, 25, 30 and 30 ids.
// These sizes are the upper bounds of the last draw in the cases below.
RewardPools AllLocked() { return {Ids(0, 3), Ids(10, 34), Ids(50, 79), Ids(102, 131)}; }
}  // namespace

TEST(RandomRewardDraw, FollowsTheTableOfShares) {
    // For an item, picture is the id less the start of its range: paint 34 gives 24, driver 79
    // gives 29, decal 106 gives 6. For cash it numbers the amounts from 0 for 1000 up to 4 for
    // 25000. The flag last is expected when the drawn item was the only one in its pool, even if
    // other pools still hold some, and also when nothing was left to draw.
    struct Case {
        const char* what;
        RewardPools pools;
        std::vector<ScriptedDraws::Step> draws;
        Kind kind;
        int id, cash, picture;
        bool last;
    };
    // The first draw chooses between item and cash: 60 still means an item, 61 means cash. The
    // second picks the kind or the amount, and for items a third is the index into the pool, so
    // {0, 25, 24} takes paint 10 + 24 = 34. When later kinds are empty the second range shrinks,
    // to 0 to 69 with paints last and 0 to 9 with decals alone. With no items at all, a 60 is
    // followed by a new draw from 61 upwards, which lands on cash.
    const std::vector<Case> cases = {
        {"cash 10000 at 98", AllLocked(), {{0, 101, 61}, {0, 101, 98}}, Kind::Cash, -1, 10000, 3, false},
        {"cash 25000 at 99", AllLocked(), {{0, 101, 100}, {0, 101, 99}}, Kind::Cash, -1, 25000, 4, false},
        {"cash 1000 at 50", AllLocked(), {{0, 101, 70}, {0, 101, 50}}, Kind::Cash, -1, 1000, 0, false},
        {"cash 2500 at 51", AllLocked(), {{0, 101, 70}, {0, 101, 51}}, Kind::Cash, -1, 2500, 1, false},
        {"cash 5000 at 71", AllLocked(), {{0, 101, 70}, {0, 101, 85}}, Kind::Cash, -1, 5000, 2, false},
        {"forklift up to 5", AllLocked(), {{0, 101, 60}, {0, 101, 5}, {0, 4, 2}}, Kind::Forklift, 2, 0, 2, false},
        {"decal at 6", AllLocked(), {{0, 101, 0}, {0, 101, 6}, {0, 30, 0}}, Kind::Decal, 102, 0, 2, false},
        {"paint at 11", AllLocked(), {{0, 101, 0}, {0, 101, 11}, {0, 25, 24}}, Kind::Paint, 34, 0, 24, false},
        {"driver at 71", AllLocked(), {{0, 101, 0}, {0, 101, 71}, {0, 30, 29}}, Kind::Driver, 79, 0, 29, false},
        // An empty pool passes its share on; the draw ends at the last kind with items.
        {"no forklifts left", {{}, Ids(10, 34), Ids(50, 79), Ids(102, 131)}, {{0, 101, 1}, {0, 101, 3}, {0, 30, 4}},
         Kind::Decal, 106, 0, 6, false},
        {"only decals: draws in 0 to 9", {{}, {}, {}, Ids(102, 131)}, {{0, 101, 30}, {0, 10, 9}, {0, 30, 1}},
         Kind::Decal, 103, 0, 3, false},
        {"only paints", {{}, Ids(10, 34), {}, {}}, {{0, 101, 60}, {0, 70, 69}, {0, 25, 0}}, Kind::Paint, 10, 0, 0, false},
        {"the last paint", {{}, {33}, {}, Ids(102, 131)}, {{0, 101, 0}, {0, 70, 40}, {0, 1, 0}}, Kind::Paint, 33, 0, 23, true},
        {"the last decal", {{}, {}, {}, {131}}, {{0, 101, 0}, {0, 10, 7}, {0, 1, 0}}, Kind::Decal, 131, 0, 31, true},
        // With nothing left every draw is cash.
        {"nothing left", {}, {{0, 101, 60}, {61, 101, 61}, {0, 101, 20}}, Kind::Cash, -1, 1000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own copy of the script, since the draws consume it.
        ScriptedDraws draws{{c.draws.begin(), c.draws.end()}};
        const RewardChoice choice = RandomRewardDraw::Draw(c.pools, draws.Range());
        // Range() catches a draw too many; this catches a draw too few.
        EXPECT_TRUE(draws.steps.empty()) << "draws left over";
        EXPECT_EQ(choice.kind, c.kind);
        // A cash row carries -1 as its id, which is not compared.
        if (c.kind != Kind::Cash) {
            EXPECT_EQ(choice.unlockId, c.id);
        }
        EXPECT_EQ(choice.cash, c.cash);
        EXPECT_EQ(choice.picture, c.picture);
        EXPECT_EQ(choice.completesCollection, c.last);
    }
}

TEST_F(MenuTest, CountdownShowsMinutesAndSecondsAndRunsOnTheClock) {
    PlayerDataManager& p = ReturningProfile();
    // The wait is measured against the frozen clock: 10:05 from kNow, 15:05 once the clock stands
    // five minutes earlier, and over by 55 seconds at kNow plus eleven minutes.
    p.SetCollectBoxTime(kNow + std::chrono::minutes(10) + std::chrono::seconds(5));
    mainMenuManager& menu = OpenMenu();
    EXPECT_EQ(TextOf(menu.LootTimerLabel), Loc::Get("LootBoxNotReady") + " 10:05");
    EXPECT_FALSE(menu._lootPalletIsReady);
    EXPECT_FALSE(Shown(menu._lootBoxPhysicalBox));
    // Setting the clock back lengthens the wait; forward past the time makes it ready at once.
    GameClock::Freeze(kNow - std::chrono::minutes(5));
    // The menu works out the wait again as frames run, so a frame must pass between moving the
    // clock and reading the label.
    Frames(1);
    EXPECT_EQ(TextOf(menu.LootTimerLabel), Loc::Get("LootBoxNotReady") + " 15:05");
    GameClock::Freeze(kNow + std::chrono::minutes(11));
    Frames(1);
    EXPECT_TRUE(menu._lootPalletIsReady);
    // The timer stops at zero and does not go negative, although the collect time is already 55
    // seconds past.
    EXPECT_EQ(menu.loottimer, 0);
    EXPECT_FALSE(Shown(menu.LootTimerLabel));
    EXPECT_TRUE(Shown(menu._lootBoxPhysicalBox));
    // Without an advert the pallet waits with its loading caption and refuses presses.
    EXPECT_TRUE(Shown(menu.LootCollectLabelLoading));
    menu.LootPallet();
    EXPECT_FALSE(Shown(menu._BoxCollectPanel));
}

TEST_F(MenuTest, AProfileWithoutACollectTimeWaitsTheBaseTime) {
    PlayerDataManager& p = ReturningProfile();
    // No stored time is a different case from a time in the past: the pallet starts a full wait
    // here and is not ready at once.
    p._collectBoxTime.reset();
    mainMenuManager& menu = OpenMenu();
    EXPECT_EQ(menu.loottimer, menu._baseLootTimer);
    EXPECT_EQ(TextOf(menu.LootTimerLabel), Loc::Get("LootBoxNotReady") + " 15:00");
}

TEST_F(MenuTest, CollectingGivesTheRewardAndCashOnlyWhenClaimed) {
    // Both overrides come before OpenMenu, because the home screen asks for its advert while
    // opening. A load of 0.1 seconds is then over within the 0.2 seconds waited below.
    Config::Override("adverts.loadSeconds", 0.1);
    Config::Override("adverts.cardSeconds", 1.0);
    PlayerDataManager& p = ReturningProfile();
    // Ids 0 to 249 cover every range used by the pools above, the highest being 131.
    for (int id = 0; id < 250; ++id) p.ChangeUnlockData(id, 1);  // nothing locked: the reward is cash
    p.SetCollectBoxTime(kNow - std::chrono::seconds(1));
    p.AddCash(500);
    mainMenuManager& menu = OpenMenu();
    ASSERT_TRUE(menu._lootPalletIsReady);
    Seconds(0.2);  // home asked for an advert on opening
    ASSERT_NE(menu.rewardedInterstitialAd, nullptr);
    EXPECT_TRUE(Shown(menu.LootButtonLabel));
    EXPECT_FALSE(Shown(menu.LootCollectLabelLoading));

    Run("tap \"UI Root/Home/LootPallet\"");
    Seconds(1.1);  // the advert is watched to its end
    EXPECT_FALSE(Shown(menu._BoxCollectPanel));
    Seconds(0.5);
    ASSERT_TRUE(Shown(menu._BoxCollectPanel));
    // The countdown restarted before the reward is known, and it was saved.
    EXPECT_FALSE(menu._lootPalletIsReady);
    // Seconds() has moved the frames on but not the frozen clock, so the new time is exactly kNow
    // plus fifteen minutes.
    EXPECT_EQ(p.GetCollectBoxTime(), kNow + std::chrono::minutes(15));
    EXPECT_FALSE(Shown(menu._lootBoxPhysicalBox));

    menu.OpenBox();
    ASSERT_TRUE(Shown(menu._RandomRewardPanel));
    ASSERT_GT(menu._cashWon, 0);
    EXPECT_EQ(p.GetCurrentCash(), 500) << "cash arrives only with the claim";
    EXPECT_EQ(menu._RandomRewardCollectButton->transform()->GetChild(0)->GetComponent<UILabel>()->text,
              Loc::Get("CashReward"));
    // The amount is drawn at random, so it is noted before the claim resets it to zero.
    const int won = menu._cashWon;
    menu.ClaimRandomReward();
    EXPECT_EQ(p.GetCurrentCash(), 500 + won);
    EXPECT_EQ(menu._cashWon, 0);
    EXPECT_FALSE(Shown(menu._BoxCollectPanel));
}

TEST_F(MenuTest, AnItemRewardIsUnlockedAndMarkedNewAtOnce) {
    PlayerDataManager& p = ReturningProfile();
    for (int id = 0; id < 250; ++id) p.ChangeUnlockData(id, 1);
    p.ChangeUnlockData(27, 0);  // paint 17 is the only item left
    mainMenuManager& menu = OpenMenu();
    // Item draws until one comes (a cash draw leaves the paint locked).
    for (int attempt = 0; attempt < 50 && p.GetItemUnlockData(27) == 0; ++attempt) menu.RandomUnlockItem();
    // The loop gives up after 50 draws; this stops the test there if none of them was an item.
    ASSERT_EQ(p.GetItemUnlockData(27), 1);
    EXPECT_TRUE(p._newItems);
    EXPECT_TRUE(p._newPaints);
    EXPECT_EQ(p._newItemID, 27);
    EXPECT_TRUE(Shown(menu._newItemsSign));
    // The pictures are children in paint order, so id 27 shows child 27 - 10 = 17.
    EXPECT_TRUE(menu._randomRewardPaintsImages->transform()->GetChild(17)->gameObject()->activeSelf());
    // Earlier attempts may have drawn cash; none of it may still be waiting for a claim once an
    // item has come.
    EXPECT_EQ(menu._cashWon, 0);
}

TEST_F(MenuTest, SayingNoToTheAdvertGivesThePalletUp) {
    PlayerDataManager& p = ReturningProfile();
    p.SetCollectBoxTime(kNow - std::chrono::seconds(1));
    mainMenuManager& menu = OpenMenu();
    ASSERT_TRUE(menu._lootPalletIsReady);
    menu.ShowDisplayAdQuestion();
    EXPECT_TRUE(Shown(menu.DisplayAdQuestionScreen));
    menu.DisplayAdQuestionNo();
    EXPECT_FALSE(Shown(menu.DisplayAdQuestionScreen));
    EXPECT_FALSE(menu._lootPalletIsReady);
    // Refusing costs the same fifteen minutes as collecting, so the question cannot be put off
    // while the pallet stays ready.
    EXPECT_EQ(p.GetCollectBoxTime(), kNow + std::chrono::minutes(15));
}
