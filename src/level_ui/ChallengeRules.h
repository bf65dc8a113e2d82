// The four challenges of a level and their six lines on the start popup and
// the summary: the test of each challenge id, which lines a difficulty
// locks, and which lines earlier runs have already earned.
//
// Challenge ids: 0 letters, 1 time, 2 no crash, 3 poster (career); a winter
// level uses 6 letters, 4 snowball, 5 nutcrackers and 3 poster.
// Lines: 0 challenge 1 easy, 1 challenge 2 easy, 2 challenge 4,
// 3 challenge 1 hard, 4 challenge 2 hard, 5 challenge 3.
#pragma once
#include <array>

// What a run has achieved so far, as the challenge tests read it.
struct ChallengeFacts {
    int difficulty = 0;  // 0 normal, 1 hard, 2 easy
    bool forkCollected = false;
    float allLettersCollectTime = 0;
    float timer = 0;
    float crashes = 0;
    int postersFound = 0;
    bool smallSnowballEarned = false;
    bool bigSnowballEarned = false;
    bool nutcrackersEarned = false;
    // The level's times.
    float forkCollectTimeHard = 0;
    float finishInTimeEasy = 0;
    float finishInTimeHard = 0;
};

// Stored grades of the level's four challenges (0 none, 1 easy, 2 hard).
struct ChallengeProgress {
    int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

using ChallengeLines = std::array<bool, 6>;

class ChallengeRules {
public:
    static constexpr int kLineCount = 6;

    static bool Check(int challengeId, bool hard, const ChallengeFacts& facts);
    // Lines the difficulty does not let the player earn (an earned line is
    // never locked).
    static ChallengeLines Locked(int difficulty, const ChallengeProgress& p);
    // Lines earned in this or an earlier run.
    static ChallengeLines Earned(const ChallengeProgress& p);
    // The ids of challenges 1-4 in a career or a winter level.
    static std::array<int, 4> Ids(bool special);
};
