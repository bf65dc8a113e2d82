// The rodeo summary's numbers and the leaderboard page's rows.
#include <gtest/gtest.h>

#include "rodeo/RodeoScoring.h"

namespace {
// The time bonus is 10000 × best time / timer, so 200 s against 60 s gives 3000. Each crash takes
// 1000 off, and a tenth of the total is paid as cash. Two pallets bring 10 experience and one
// letter 1 more; all four letters bring 5, of which 1 is still paid when the total is zero.
TEST(RodeoScoringTest, ATableOfRunsScoresAgainstTheBestTime) {
    struct Case {
        const char* run;
        float timer;
        int crashes, letters;
        float delivered;
        float bonus, total;
        int stars;
        float experience, cash;
        int board;
        bool topRating;
    };
    // Best time 60 s, two pallets, rodeo level 3 (leaderboard 4).
    const Case cases[] = {
        {"exactly the best time", 60, 0, 0, 2, 10000, 10000, 3, 10, 1000, 4, true},
        {"twice the best time", 120, 0, 0, 2, 5000, 5000, 1, 10, 500, 4, false},
        {"half the best time: no ceiling", 30, 0, 0, 2, 20000, 20000, 3, 10, 2000, 4, true},
        {"two crashes in a 3000 run", 200, 2, 1, 2, 3000, 1000, 0, 11, 100, 4, false},
        {"three crashes leave nothing", 200, 3, 2, 2, 3000, 0, 0, 0, 0, 0, false},
        {"all letters pay even at zero", 200, 3, 4, 2, 3000, 0, 0, 1, 0, 0, false},
        {"all letters in a scoring run", 60, 1, 4, 2, 10000, 9000, 2, 15, 900, 4, false},
        {"a 4000 run has its first star", 150, 0, 0, 2, 4000, 4000, 1, 10, 400, 4, false},
        {"halves round to even", 96, 0, 0, 2, 6250, 6250, 1, 10, 625, 4, false},
    };
    for (const Case& c : cases) {
        // The fields go in by position: timer, best time, crashes, letters, pallets delivered,
        // rodeo level and whether online features are on.
        RodeoRun run{c.timer, 60, c.crashes, c.letters, c.delivered, 3, true};
        RodeoResult r = RodeoScoring::Score(run);
        EXPECT_FLOAT_EQ(r.timeBonus, c.bonus) << c.run;
        EXPECT_FLOAT_EQ(r.total, c.total) << c.run;
        // Crash points are reported as a positive amount, although they lower the total.
        EXPECT_FLOAT_EQ(r.crashPoints, c.crashes * 1000.0f) << c.run;
        EXPECT_EQ(r.stars, c.stars) << c.run;
        EXPECT_FLOAT_EQ(r.experience, c.experience) << c.run;
        EXPECT_FLOAT_EQ(r.cash, c.cash) << c.run;
        EXPECT_EQ(r.postToLeaderboard, c.board) << c.run;
        // A run that scores zero is not posted, so board and posted score are both 0.
        EXPECT_EQ(r.postedScore, c.board ? static_cast<long long>(c.total) : 0) << c.run;
        EXPECT_EQ(r.reportsTopRating, c.topRating) << c.run;
    }
}

// The maximum of 7 rules out cutting off the fraction, which would give 3, while 5 and 9 rule out
// rounding halves up, which would give 3 and 5.
TEST(RodeoScoringTest, HalvesOfAPointGoToTheEvenNeighbour) {
    // Half the best time against maxima of 5, 7 and 9: 2.5, 3.5 and 4.5 points.
    for (auto [max, bonus] : {std::pair{5.0f, 2.0f}, std::pair{7.0f, 4.0f}, std::pair{9.0f, 4.0f}}) {
        RodeoRules rules;
        rules.maxPoints = max;
        EXPECT_FLOAT_EQ(RodeoScoring::Score({120, 60, 0, 0, 0, 1, true}, rules).timeBonus, bonus) << max;
    }
}

// Three pallets at 5 experience each make the 15. Rodeo level 5 belongs to board 6, as each level
// posts to the board one above its own number.
TEST(RodeoScoringTest, WithoutOnlineFeaturesNothingIsPostedButTheRewardsStay) {
    RodeoResult r = RodeoScoring::Score({60, 60, 0, 0, 3, 5, false});
    EXPECT_EQ(r.postToLeaderboard, 0);
    EXPECT_FALSE(r.reportsTopRating);
    EXPECT_FLOAT_EQ(r.cash, 1000);
    EXPECT_FLOAT_EQ(r.experience, 15);
    EXPECT_EQ(RodeoScoring::LeaderboardFor(5), 6);
}

// Builds a board with ranks from 1 and scores falling by 1000 from 20000. There are five names, so
// count must not exceed 5.
std::vector<LeaderboardScore> Top(int count) {
    const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed"};
    std::vector<LeaderboardScore> top;
    for (int i = 0; i < count; ++i) top.push_back({i + 1, names[i], 20000 - 1000 * i});
    return top;
}

// Rank 12 takes the place of Ed, who is fifth on the board, so the list stays at five rows.
TEST(RodeoScoringTest, APlayerOutsideTheTopFiveSeesTheTopFourAndThemselvesInTheFifthRow) {
    std::vector<LeaderboardRow> rows = RodeoScoring::Rows(Top(5), {12, "Me", 9100}, "Me");
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
        EXPECT_FALSE(rows[i].player);
    }
    EXPECT_EQ(rows[3].name, "Di");
    EXPECT_EQ(rows[4].rank, "12");
    EXPECT_EQ(rows[4].name, "Me");
    EXPECT_EQ(rows[4].score, "9100");
    EXPECT_TRUE(rows[4].player);
}

TEST(RodeoScoringTest, APlayerInsideTheTopFiveIsHighlightedInPlaceAndTheFifthShowsNormally) {
    std::vector<LeaderboardScore> top = Top(5);
    top[1].userName = "Me";
    std::vector<LeaderboardRow> rows = RodeoScoring::Rows(top, {2, "Me", 19000}, "Me");
    EXPECT_TRUE(rows[1].player);
    EXPECT_EQ(rows[1].rank, "2");
    EXPECT_EQ(rows[4].name, "Ed");
    EXPECT_FALSE(rows[4].player);
    // Counting the highlights catches a player who is shown in place and then again in the fifth
    // row.
    int highlighted = 0;
    for (const LeaderboardRow& r : rows) highlighted += r.player;
    EXPECT_EQ(highlighted, 1);
}

// Rows still returns five entries for a board of two, so the page can fill each line without
// checking the length.
TEST(RodeoScoringTest, AShortBoardLeavesItsEmptyRowsDashed) {
    std::vector<LeaderboardRow> rows = RodeoScoring::Rows(Top(2), {2, "Bo", 19000}, "Bo");
    EXPECT_TRUE(rows[1].player);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(rows[i].rank, "-");
        EXPECT_EQ(rows[i].name, "-");
        EXPECT_EQ(rows[i].score, "-");
        EXPECT_FALSE(rows[i].player);
    }
}
}  // namespace
