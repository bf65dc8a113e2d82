/*
 * Turns a run into its result and lays out the leaderboard, keeping no state between calls. In
 * Score the time bonus less the crash points is the total, which decides stars, cash and posting,
 * while experience also counts deliveries and letters. Rows places scores by rank and fits the
 * player in.
 */
#include "rodeo/RodeoScoring.h"

#include <algorithm>
#include <cmath>

namespace {
// Whole points: halves go to the even neighbour.
float Whole(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value))); }
}  // namespace

std::vector<float> RodeoScoring::Thresholds(const RodeoRules& rules) {
    return {0.4f * rules.maxPoints, 0.8f * rules.maxPoints, rules.maxPoints};
}

// With maxPoints 1000, a best time of 60, a timer of 75 and 200 crash points, the bonus is 800 and
// the total 600: one star, as 400 is reached but 800 isn't, and cash 60.
RodeoResult RodeoScoring::Score(const RodeoRun& run, const RodeoRules& rules) {
    RodeoResult r;
    // The time score has no ceiling: half the best time doubles it.
    if (run.timer > 0) r.timeBonus = Whole(rules.maxPoints * (run.timeForBestScore / run.timer));
    r.crashPoints = static_cast<float>(run.crashes) * rules.crashPenalty;
    r.total = std::max(0.0f, r.timeBonus - r.crashPoints);
    for (float threshold : Thresholds(rules)) {
        if (r.total >= threshold) ++r.stars;
    }
    r.letters = run.letters;
    if (r.total > 0) r.experience = run.delivered * rules.palletDeliveryXP + static_cast<float>(run.letters) * rules.letterXp;
    // Outside the test on the total, so four letters pay even when crashes took it to 0.
    if (run.letters == 4) r.experience += rules.allLettersXp;
    r.cash = std::max(0.0f, r.total / 10.0f);
    if (run.onlineFeatures && r.total > 0) {
        r.postToLeaderboard = LeaderboardFor(run.leaderboardId);
        r.postedScore = static_cast<long long>(Whole(r.total));
        r.reportsTopRating = r.total >= rules.maxPoints;
    }
    return r;
}

std::vector<LeaderboardRow> RodeoScoring::Rows(const std::vector<LeaderboardScore>& scores, const LeaderboardScore& own,
                                                const std::string& playerName) {
    std::vector<LeaderboardRow> rows(kRows);
    bool playerShown = false;
    auto fill = [](LeaderboardRow& row, const LeaderboardScore& s, bool player) {
        row = {std::to_string(s.rank), s.userName, std::to_string(s.value), player};
    };
    // Scores are expected in rising rank: the last row goes to the player unless an earlier score
    // was already theirs.
    for (const LeaderboardScore& s : scores) {
        if (s.rank >= 1 && s.rank <= kRows - 1) {
            bool player = s.userName == playerName;
            fill(rows[static_cast<size_t>(s.rank - 1)], s, player);
            playerShown = playerShown || player;
        } else if (s.rank == kRows) {
            if (playerShown) {
                fill(rows[kRows - 1], s, s.userName == playerName);
            } else {
                fill(rows[kRows - 1], own, true);
            }
        }
    }
    return rows;
}
