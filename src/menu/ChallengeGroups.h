// The challenge counts the menu shows per level: an easy, a normal and a
// hard group, counted from the level's four stored challenge values.
#pragma once

class PlayerDataManager;

struct ChallengeGroups {
    int easy = 0;    // at most 1 per level
    int normal = 0;  // at most 3 per level
    int hard = 0;    // at most 2 per level

    static ChallengeGroups FromValues(int c1, int c2, int c3, int c4);
    static ChallengeGroups OfLevel(const PlayerDataManager& profile, int levelId);
    // Sums over the level ids first .. first + count - 1, with their stars.
    static ChallengeGroups OfLevels(const PlayerDataManager& profile, int first, int count, int* stars = nullptr);

    ChallengeGroups& operator+=(const ChallengeGroups& o) {
        easy += o.easy;
        normal += o.normal;
        hard += o.hard;
        return *this;
    }
};
