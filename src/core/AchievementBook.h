// The rules of the profile's achievement bookkeeping: which service
// identifier each achievement and leaderboard number stands for (from the
// game's configuration), which table entries count crashes, and when the
// full set is complete.
#pragma once
#include <optional>
#include <string>
#include <vector>

class AchievementBook {
public:
    static constexpr int kTableSize = 50;
    static constexpr int kFullSetEntry = 10;
    static constexpr int kAlwaysSetEntry = 1;

    // Empty for numbers outside 0-14 (and for number 1, which has none).
    static std::string AchievementId(int number);
    static std::string FullSetId();
    // Empty for numbers outside 1-6.
    static std::string LeaderboardId(int number);

    // Every achievement 0-14 is held: the crash counters 2, 6 and 14 at 150,
    // 15 and 50, every other entry not 0.
    static bool FullSetComplete(const std::vector<int>& table);

    // What an increment by number adds to: the table entry that counts it,
    // which is also the number of the achievement it advances.
    static std::optional<int> CounterEntry(int incrementNumber);
};
