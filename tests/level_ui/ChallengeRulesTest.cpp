// The challenge tests by id, the lines each difficulty can earn, and the
// lines earlier runs have earned.
#include <gtest/gtest.h>

#include "level_ui/ChallengeRules.h"

namespace {
// Builds the facts the tests start from: a hard letters limit of 30 s and time limits of 80 s and
// 40 s. Everything else keeps the defaults of ChallengeFacts, and the tests count on those, for
// instance on a run starting without a crash.
ChallengeFacts Level(int difficulty) {
    ChallengeFacts f;
    f.difficulty = difficulty;
    f.forkCollectTimeHard = 30;
    f.finishInTimeEasy = 80;
    f.finishInTimeHard = 40;
    return f;
}

TEST(ChallengeRules, LettersTestIsNonStrictAndHardOffEasy) {
    ChallengeFacts f = Level(0);
    EXPECT_FALSE(ChallengeRules::Check(0, false, f));
    f.forkCollected = true;
    f.allLettersCollectTime = 30;  // exactly the fork-collect time passes
    EXPECT_TRUE(ChallengeRules::Check(0, false, f));
    EXPECT_TRUE(ChallengeRules::Check(0, true, f));
    // Id 6 takes the place of id 0 on winter levels and passes on the same facts.
    EXPECT_TRUE(ChallengeRules::Check(6, true, f));
    f.allLettersCollectTime = 30.01f;
    EXPECT_FALSE(ChallengeRules::Check(0, true, f));
    f.allLettersCollectTime = 10;
    // 10 s is well inside the 30 s limit, so only the difficulty can refuse the hard grade here,
    // while the easy grade still passes.
    f.difficulty = 2;
    EXPECT_TRUE(ChallengeRules::Check(0, false, f));
    EXPECT_FALSE(ChallengeRules::Check(0, true, f));
}

TEST(ChallengeRules, TimeTestIsStrictAndNeedsTheDifficulty) {
    struct Case {
        int difficulty;
        float timer;
        bool easy, hard;
    };
    // The limits come from Level: 80 for the easy grade, 40 for the hard one. On difficulty 1 a
    // time of exactly 40 misses the hard grade but is still under 80, and difficulty 2 earns
    // neither, even at 10.
    const Case cases[] = {
        {0, 79.9f, true, false}, {0, 80, false, false}, {0, 39, true, false},  // normal: the hard grade is hard's
        {1, 39.9f, true, true},  {1, 40, true, false},  {2, 10, false, false},
    };
    for (const Case& c : cases) {
        ChallengeFacts f = Level(c.difficulty);
        f.timer = c.timer;
        EXPECT_EQ(ChallengeRules::Check(1, false, f), c.easy) << c.difficulty << " " << c.timer;
        EXPECT_EQ(ChallengeRules::Check(1, true, f), c.hard) << c.difficulty << " " << c.timer;
    }
}

TEST(ChallengeRules, CrashPosterSnowballAndNutcrackerTests) {
    // One set of facts is carried through the whole test, so each check also depends on what
    // earlier steps left in it.
    ChallengeFacts f = Level(0);
    EXPECT_FALSE(ChallengeRules::Check(2, false, f));  // crash-free counts on hard only
    f.difficulty = 1;
    EXPECT_TRUE(ChallengeRules::Check(2, true, f));    // no hard grade: the same test
    f.crashes = 1;
    EXPECT_FALSE(ChallengeRules::Check(2, false, f));

    f.postersFound = 1;
    EXPECT_TRUE(ChallengeRules::Check(3, false, f));
    f.postersFound = 2;  // a second poster spoils it
    EXPECT_FALSE(ChallengeRules::Check(3, false, f));
    f.postersFound = 1;
    f.difficulty = 2;
    EXPECT_FALSE(ChallengeRules::Check(3, false, f));

    // The difficulty is still 2 from the poster check, which shows that the snowball test passes
    // there, though its hard grade does not.
    f.smallSnowballEarned = true;
    EXPECT_TRUE(ChallengeRules::Check(4, false, f));
    EXPECT_FALSE(ChallengeRules::Check(4, true, f));
    f.nutcrackersEarned = true;
    EXPECT_FALSE(ChallengeRules::Check(5, false, f));
    f.difficulty = 1;
    EXPECT_TRUE(ChallengeRules::Check(5, false, f));
    // Ids on either side of the known range 0 to 6 simply fail.
    for (int id : {-1, 7, 8}) EXPECT_FALSE(ChallengeRules::Check(id, false, f)) << id;
}

TEST(ChallengeRules, EachDifficultyLocksTheLinesItCannotEarn) {
    const ChallengeProgress none{};
    EXPECT_EQ(ChallengeRules::Locked(1, none), (ChallengeLines{false, false, false, false, false, false}));
    EXPECT_EQ(ChallengeRules::Locked(0, none), (ChallengeLines{false, false, false, false, true, true}));
    // Difficulty 2 can earn the easy letters line alone, the first of the six.
    EXPECT_EQ(ChallengeRules::Locked(2, none), (ChallengeLines{false, true, true, true, true, true}));
    // A difficulty outside 0 to 2 locks nothing.
    EXPECT_EQ(ChallengeRules::Locked(5, none), (ChallengeLines{}));
    // Earned at that grade before: not locked.
    const ChallengeProgress earned{2, 2, 1, 1};
    EXPECT_EQ(ChallengeRules::Locked(2, earned), (ChallengeLines{}));
    // The stored first grades for letters and time free the first two lines; the other four stay
    // locked.
    EXPECT_EQ(ChallengeRules::Locked(2, ChallengeProgress{1, 1, 0, 0}),
              (ChallengeLines{false, false, true, true, true, true}));
}

TEST(ChallengeRules, EarnedLinesFollowTheStoredGrades) {
    EXPECT_EQ(ChallengeRules::Earned({1, 0, 0, 0}), (ChallengeLines{true, false, false, false, false, false}));
    EXPECT_EQ(ChallengeRules::Earned({2, 2, 1, 1}), (ChallengeLines{true, true, true, true, true, true}));
    // The progress holds letters, time, crash-free and poster grades in that order, so time at 1
    // marks the second line and the poster the third.
    EXPECT_EQ(ChallengeRules::Earned({0, 1, 0, 1}), (ChallengeLines{false, true, true, false, false, false}));
}

TEST(ChallengeRules, WinterLevelsUseTheirOwnIds) {
    EXPECT_EQ(ChallengeRules::Ids(false), (std::array<int, 4>{0, 1, 2, 3}));
    // Only the poster test, id 3, is shared by both kinds of level.
    EXPECT_EQ(ChallengeRules::Ids(true), (std::array<int, 4>{6, 4, 5, 3}));
}
}  // namespace
