// The numbers of a rodeo run's summary and its leaderboard page: the time
// bonus against the level's best time, a thousand points off per crash, the
// rodeo stars, the rewards, what is posted to which leaderboard, and the
// five rows of the leaderboard page. Pure rules, so the summary page only
// shows them.
#pragma once
#include <string>
#include <vector>

struct RodeoRules {
    float maxPoints = 10000;   // the score of a run exactly in the best time
    float crashPenalty = 1000;
    float palletDeliveryXP = 5;
    float letterXp = 1;
    float allLettersXp = 1;
};

// One finished rodeo run as the summary counts it.
struct RodeoRun {
    float timer = 0;           // seconds on the HUD timer
    float timeForBestScore = 0;
    int crashes = 0;
    int letters = 0;           // letters found, 0..4
    float delivered = 0;       // pallets (balls, pins) counted
    int leaderboardId = 1;     // the level's rodeo leaderboard, 1..5
    bool onlineFeatures = true;
};

struct RodeoResult {
    float timeBonus = 0;       // whole points
    float crashPoints = 0;     // the penalty, as a positive number
    float total = 0;           // at least 0
    int stars = 0;             // 0..3
    float experience = 0;
    float cash = 0;
    int letters = 0;
    // The post to the leaderboard service: board 2..6 for rodeo levels 1..5,
    // none (0) when the run scored nothing or online features are off.
    int postToLeaderboard = 0;
    long long postedScore = 0;
    bool reportsTopRating = false;  // achievement 12
};

// One row of the leaderboard page.
struct LeaderboardRow {
    std::string rank = "-", name = "-", score = "-";
    bool player = false;       // shown in the player's colour
};

// A score as the leaderboard service answers it; names come from the
// profiles loaded for the answer, in the same order.
struct LeaderboardScore {
    int rank = 0;
    std::string userName;
    long long value = 0;
};

class RodeoScoring {
public:
    static constexpr int kRows = 5;
    static constexpr int kTopRatingAchievement = 12;

    // The three star thresholds: 0.4, 0.8 and 1 times the maximum.
    static std::vector<float> Thresholds(const RodeoRules& rules = {});
    static RodeoResult Score(const RodeoRun& run, const RodeoRules& rules = {});
    // Leaderboard 1 is the lifetime pallet total; 2..6 the five rodeo levels.
    static int LeaderboardFor(int rodeoLevel) { return rodeoLevel + 1; }

    // The five rows from the top scores and the player's own entry.
    static std::vector<LeaderboardRow> Rows(const std::vector<LeaderboardScore>& scores, const LeaderboardScore& own,
                                            const std::string& playerName);
};
