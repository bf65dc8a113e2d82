/*
 * Turns a finished run's counts into star thresholds, points, experience, cash and summary text.
 * Everything is computed from the arguments, with no state kept between calls, so the functions
 * can be called in any order. Star and bar figures start from the pallets a level asks for, while
 * rewards start from what the run delivered.
 */
#include "level_ui/LevelScoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/math/Mathf.h"

// With the default rules and 10 pallets, hard gives 2400, 2500 and 2600, so its third star needs
// more than deliveries alone. Easy gives 2300, 2350 and 2400; any other difficulty value counts as
// normal.
StarThresholds LevelScoring::Thresholds(int difficulty, float palletsToDeliver, const ScoreRules& rules) {
    const float a = palletsToDeliver * rules.deliveryScore;
    const float p = rules.crashPenalty;
    const float l = rules.letterScore;
    switch (difficulty) {
        case 1: return {a - 2 * p, a, a + 4 * l};
        case 2: return {a - 4 * p, a - 3 * p, a - 2 * p};
        default: return {a - 4 * p, a - 2 * p, a};
    }
}

int LevelScoring::StarsReached(float score, const StarThresholds& t) {
    int stars = 0;
    for (int i = 0; i < 3; ++i) {
        if (score >= t[i]) stars = i + 1;
    }
    return stars;
}

float LevelScoring::BarTarget(float score, float palletsToDeliver, const ScoreRules& rules) {
    const float full = palletsToDeliver * rules.deliveryScore + 4 * rules.letterScore;
    // Also keeps the division below from meeting a zero total.
    if (score <= 0 || full <= 0) return 0;
    return score / full;
}

float LevelScoring::WarehouseFactor(int levelId) {
    if (levelId < 9) return 1;
    if (levelId <= 18) return 1.5f;
    if (levelId <= 26) return 2;
    if (levelId <= 36) return 3;
    if (levelId <= 44) return 4;
    // Ids above 44, winter levels from 120 among them, earn the plain factor.
    return 1;
}

RunRewards LevelScoring::Rewards(const LevelRun& run, const ScoreRules& rules) {
    RunRewards r;
    const bool allLetters = run.letters == 4;
    r.deliveryPoints = run.delivered * rules.deliveryScore;
    r.letterPoints = rules.letterScore * static_cast<float>(run.letters) + (allLetters ? rules.allLettersBonusScore : 0);
    r.crashPoints = run.crashes * rules.crashPenalty;
    r.total = r.deliveryPoints + r.letterPoints - r.crashPoints;
    r.baseExperience = run.delivered * rules.palletDeliveryXP + static_cast<float>(run.letters) * rules.letterXp +
                       (allLetters ? rules.allLettersXp : 0);
    // A run below zero is worth nothing, not a debt.
    const float paid = std::max(r.total, 0.0f);
    // Random runs return early, so level, warehouse and difficulty don't affect their pay: 1000
    // points give 15000 cash.
    if (run.randomMode) {
        r.experience = r.baseExperience * 5;
        r.cash = paid * 3 * 5;
        r.letters = run.letters * 2;
        return r;
    }
    // Crashes lower cash but not experience. A base of 50 on level 10 at hard gives 50 * 1.5 * 2 =
    // 150.
    r.experience = r.baseExperience * WarehouseFactor(run.levelId) * (run.difficulty == 1 ? 2.0f : 1.0f);
    // Cash grows with the level number: 1000 points on level 6 pay 2000.
    r.cash = paid * static_cast<float>(LevelNumber(run.levelId, run.special)) / 3;
    r.letters = run.letters;
    return r;
}

int LevelScoring::LevelSelectionPage(int levelId, bool sandboxOrRandom) {
    if (sandboxOrRandom) return 200;
    struct Range {
        int from, to, page;
    };
    static constexpr Range kPages[] = {{1, 8, 1},      {9, 18, 2},     {19, 26, 3},  {27, 36, 4},
                                       {37, 42, 5},    {120, 171, 103}, {172, 176, 199}};
    for (const Range& r : kPages) {
        if (levelId >= r.from && levelId <= r.to) return r.page;
    }
    // No range holds this id.
    return 0;
}

std::string LevelScoring::TimeText(float seconds) {
    const double t = static_cast<double>(seconds);
    const long long minutes = static_cast<long long>(std::floor(t / 60));
    // Rounding down keeps the seconds below 60: 119.9 prints as 01:59.
    const long long rest = static_cast<long long>(std::floor(t - 60.0 * static_cast<double>(minutes)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, rest);
    return text;
}

std::string LevelScoring::Points(float value) { return std::to_string(Mathf::RoundToInt(value)); }
