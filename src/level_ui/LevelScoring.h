// The numbers of a delivery level's summary: the star thresholds of each
// difficulty, the score of a run, the experience and cash it earns, and the
// menu page a finished level returns to. Pure rules, so the summary screen
// only has to show them.
#pragma once
#include <string>

struct StarThresholds {
    float first = 0, second = 0, third = 0;
    float operator[](int star) const { return star == 0 ? first : (star == 1 ? second : third); }
};

// One finished run as the summary counts it.
struct LevelRun {
    float delivered = 0;  // pallets (or checkpoints) delivered
    int letters = 0;      // letters found, 0..4
    float crashes = 0;
    int levelId = 0;
    int difficulty = 0;   // settings index 9: 0 normal, 1 hard, 2 easy
    bool special = false; // a winter level
    bool randomMode = false;
};

struct ScoreRules {
    float deliveryScore = 250;
    float letterScore = 25;
    float allLettersBonusScore = 0;
    float crashPenalty = 50;
    float palletDeliveryXP = 5;
    float letterXp = 1;
    float allLettersXp = 1;
};

// What the summary shows and grants for a run.
struct RunRewards {
    float deliveryPoints = 0;
    float letterPoints = 0;
    float crashPoints = 0;   // the penalty, as a positive number
    float total = 0;         // may be negative; shown and paid as 0 then
    float baseExperience = 0;
    float experience = 0;    // granted
    float cash = 0;          // granted
    int letters = 0;         // granted
};

class LevelScoring {
public:
    // A = pallets x delivery score, P the crash penalty, L the letter score.
    static StarThresholds Thresholds(int difficulty, float palletsToDeliver, const ScoreRules& rules);
    // How many thresholds the score reaches (score >= threshold), 0..3.
    static int StarsReached(float score, const StarThresholds& thresholds);
    // Where the final-points bar heads: the score against every pallet and
    // all four letters.
    static float BarTarget(float score, float palletsToDeliver, const ScoreRules& rules);

    static RunRewards Rewards(const LevelRun& run, const ScoreRules& rules);
    // Experience factor of the warehouse a level id belongs to.
    static float WarehouseFactor(int levelId);
    // The level number players read: a winter level counts from 120.
    static int LevelNumber(int levelId, bool special) { return special ? levelId - 119 : levelId; }

    // The menu page the level list continue opens after a level.
    static int LevelSelectionPage(int levelId, bool sandboxOrRandom);

    // "mm:ss"; minutes print in full past 99.
    static std::string TimeText(float seconds);
    // Whole points as the summary prints them: halves go to the even neighbour.
    static std::string Points(float value);
};
