// The summary's numbers: star thresholds by difficulty, score, experience by
// warehouse and difficulty, cash by level, and the page a level returns to.
#include <gtest/gtest.h>

#include "level_ui/LevelScoring.h"

namespace {
// On difficulty 0 the third star asks for 250 points a pallet and the other two lie 100 and 200
// below it: 5 pallets give 1250, 1150 and 1050. Difficulty 1 raises all three by 100. Difficulty 2
// takes 100 off the third and halves the steps to 50, so 5 pallets give 1150, 1100 and 1050.
TEST(LevelScoring, ThresholdsFollowTheDifficulty) {
    struct Case {
        int difficulty;
        float pallets;
        StarThresholds expected;
    };
    const Case cases[] = {
        {0, 5, {1050, 1150, 1250}}, {1, 5, {1150, 1250, 1350}}, {2, 5, {1050, 1100, 1150}},
        {0, 4, {800, 900, 1000}},   {1, 4, {900, 1000, 1100}},  {2, 4, {800, 850, 900}},
        // A level without pallets: any run reaches all three.
        {0, 0, {-200, -100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", " << c.pallets << " pallets");
        StarThresholds t = LevelScoring::Thresholds(c.difficulty, c.pallets, ScoreRules{});
        EXPECT_EQ(t.first, c.expected.first);
        EXPECT_EQ(t.second, c.expected.second);
        EXPECT_EQ(t.third, c.expected.third);
    }
}

TEST(LevelScoring, StarsCountEveryThresholdReachedOrMet) {
    const StarThresholds t{800, 900, 1000};
    EXPECT_EQ(LevelScoring::StarsReached(799, t), 0);
    EXPECT_EQ(LevelScoring::StarsReached(800, t), 1);
    EXPECT_EQ(LevelScoring::StarsReached(999, t), 2);
    EXPECT_EQ(LevelScoring::StarsReached(1000, t), 3);
    // Without pallets the thresholds are -200, -100 and 0, so a score of 0 just meets the last
    // one.
    EXPECT_EQ(LevelScoring::StarsReached(0, LevelScoring::Thresholds(0, 0, ScoreRules{})), 3);
}

TEST(LevelScoring, RunsScoreAndPayByLevel) {
    struct Case {
        const char* what;
        // The rows give pallets, letters, crashes, level id and difficulty, then the winter and
        // random delivery flags. With the default rules a pallet scores 250, a letter 25 and a
        // crash costs 50: 4, 4 and 2 make 1000 + 100 - 100 = 1000.
        LevelRun run;
        float total, baseXp, xp, cash;
        int letters;
    };
    const Case cases[] = {
        {"career level 5, all letters, two crashes", {4, 4, 2, 5, 0, false, false}, 1000, 25, 25, 1000.0f * 5 / 3, 4},
        {"warehouse 3 on hard pays double", {4, 4, 2, 20, 1, false, false}, 1000, 25, 100, 1000.0f * 20 / 3, 4},
        {"warehouse 2 at its first level", {4, 4, 2, 9, 0, false, false}, 1000, 25, 37.5f, 3000, 4},
        {"warehouse 5 at its last level", {4, 4, 2, 42, 0, false, false}, 1000, 25, 100, 14000, 4},
        {"winter level 121 counts as level 2", {4, 0, 2, 121, 0, true, false}, 900, 20, 20, 600, 0},
        {"other seasonal levels count their id", {4, 0, 2, 131, 0, false, false}, 900, 20, 20, 900.0f * 131 / 3, 0},
        {"random delivery", {2, 3, 1, 179, 0, false, true}, 525, 13, 65, 7875, 6},
        {"a score below zero pays nothing", {0, 1, 3, 5, 0, false, false}, -125, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cash is the total times the level number over three, so 1000 points on level 9 pay 3000,
        // and a negative total pays 0. Experience is the base times the warehouse factor, doubled
        // on hard: 25 * 2 * 2 = 100 on level 20. The random delivery row has its own rates: five
        // times the base experience, fifteen times the score in cash, and letters counted twice.
        RunRewards r = LevelScoring::Rewards(c.run, ScoreRules{});
        EXPECT_FLOAT_EQ(r.total, c.total);
        EXPECT_FLOAT_EQ(r.baseExperience, c.baseXp);
        EXPECT_FLOAT_EQ(r.experience, c.xp);
        EXPECT_FLOAT_EQ(r.cash, c.cash);
        EXPECT_EQ(r.letters, c.letters);
    }
}

TEST(LevelScoring, AllLettersBonusOnlyForFourLetters) {
    ScoreRules rules;
    rules.allLettersBonusScore = 100;
    // Four letters give 4 * 25 plus the bonus of 100; three give only their 75.
    EXPECT_FLOAT_EQ(LevelScoring::Rewards({1, 4, 0, 5, 0, false, false}, rules).letterPoints, 200);
    EXPECT_FLOAT_EQ(LevelScoring::Rewards({1, 3, 0, 5, 0, false, false}, rules).letterPoints, 75);
}

TEST(LevelScoring, TheBarIsFullWithEveryPalletAndAllLetters) {
    // Four pallets and four letters make 4 * 250 + 4 * 25 = 1100, the full bar. A negative score
    // must not push the bar below empty.
    EXPECT_FLOAT_EQ(LevelScoring::BarTarget(1100, 4, ScoreRules{}), 1.0f);
    EXPECT_FLOAT_EQ(LevelScoring::BarTarget(550, 4, ScoreRules{}), 0.5f);
    EXPECT_EQ(LevelScoring::BarTarget(-50, 4, ScoreRules{}), 0.0f);
}

TEST(LevelScoring, WarehouseFactorBoundaries) {
    // Both ends of each warehouse's id range are listed, since a shifted boundary would change the
    // experience paid. Ids above 44 fall back to 1.
    const std::pair<int, float> cases[] = {{1, 1}, {8, 1}, {9, 1.5f}, {18, 1.5f}, {19, 2}, {26, 2},
                                           {27, 3}, {36, 3}, {37, 4}, {44, 4}, {45, 1}, {130, 1}};
    for (auto [id, factor] : cases) EXPECT_EQ(LevelScoring::WarehouseFactor(id), factor) << id;
}

TEST(LevelScoring, LevelSelectionPageByLevelId) {
    const std::pair<int, int> cases[] = {{1, 1},     {8, 1},     {9, 2},     {18, 2},    {19, 3},   {26, 3},
                                         {27, 4},    {36, 4},    {37, 5},    {42, 5},    {0, 0},    {100, 0},
                                         {120, 103}, {171, 103}, {172, 199}, {176, 199}, {179, 0}};
    for (auto [id, page] : cases) EXPECT_EQ(LevelScoring::LevelSelectionPage(id, false), page) << id;
    // The flag wins over the id: level 3 would otherwise lead to page 1 and level 179 to page 0.
    EXPECT_EQ(LevelScoring::LevelSelectionPage(3, true), 200);
    EXPECT_EQ(LevelScoring::LevelSelectionPage(179, true), 200);
}

TEST(LevelScoring, TimeTextIsMinutesAndSeconds) {
    EXPECT_EQ(LevelScoring::TimeText(0), "00:00");
    // Fractions of a second are cut off, not rounded, and minutes run on past 59 without an hours
    // part.
    EXPECT_EQ(LevelScoring::TimeText(59.99f), "00:59");
    EXPECT_EQ(LevelScoring::TimeText(61), "01:01");
    EXPECT_EQ(LevelScoring::TimeText(6000), "100:00");
}

TEST(LevelScoring, PointsRoundHalvesToEven) {
    EXPECT_EQ(LevelScoring::Points(12.5f), "12");
    EXPECT_EQ(LevelScoring::Points(13.5f), "14");
    // A small negative value must come out as a plain zero, without a minus sign.
    EXPECT_EQ(LevelScoring::Points(-0.4f), "0");
}
}  // namespace
