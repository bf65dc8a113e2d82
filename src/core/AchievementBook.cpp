/*
 * Maps achievement, leaderboard and increment numbers to configured identifiers and table entries,
 * and checks the full set against the required counts.
 */
#include "core/AchievementBook.h"

#include "platform/core/Config.h"

namespace {
std::string Pick(const char* key, int index) {
    // A list shorter than expected gives an empty identifier instead of an out-of-range read.
    const std::vector<std::string> ids = Config::GetStrings(key);
    return index >= 0 && index < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index)] : std::string();
}

// The crash counters and the count each must reach.
int RequiredCount(int entry) {
    switch (entry) {
        case 2: return 150;
        case 6: return 15;
        case 14: return 50;
        default: return 1;
    }
}
}  // namespace

std::string AchievementBook::AchievementId(int number) {
    return number >= 0 && number <= 14 ? Pick("achievements.ids", number) : std::string();
}

std::string AchievementBook::FullSetId() { return Config::GetString("achievements.fullSet"); }

std::string AchievementBook::LeaderboardId(int number) {
    // Leaderboards are numbered from 1 but listed from 0, so number 6 reads index 5.
    return number >= 1 && number <= 6 ? Pick("leaderboards.ids", number - 1) : std::string();
}

bool AchievementBook::FullSetComplete(const std::vector<int>& table) {
    for (int i = 0; i <= 14; ++i) {
        // Entries beyond the end of a short table read as 0, so such a table is never complete.
        const int held = i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
        // A plain entry counts when it is anything but 0, even a negative value.
        const bool reached = RequiredCount(i) == 1 ? held != 0 : held >= RequiredCount(i);
        if (!reached) return false;
    }
    return true;
}

std::optional<int> AchievementBook::CounterEntry(int incrementNumber) {
    // Increment 3, for example, adds to entry 2, which must reach 150.
    switch (incrementNumber) {
        case 3: return 2;
        case 2: return 14;
        case 1: return 6;
        default: return std::nullopt;
    }
}
