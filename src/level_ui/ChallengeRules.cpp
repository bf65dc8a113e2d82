/*
 * Decides challenge results from the values passed in, keeping no state of its own. Check judges
 * one challenge id against the facts of a run, while Locked and Earned turn stored progress counts
 * into flags for the same six lines.
 */
#include "level_ui/ChallengeRules.h"

namespace {
constexpr int kHard = 1;
constexpr int kEasy = 2;
}  // namespace

bool ChallengeRules::Check(int id, bool hard, const ChallengeFacts& f) {
    switch (id) {
        case 0:
        case 6:
            if (!hard) return f.forkCollected;
            // The limit itself still passes here, while the timer challenge is strict: with a
            // limit of 60, collecting at 60 counts but finishing at 60 does not.
            return f.forkCollected && f.allLettersCollectTime <= f.forkCollectTimeHard && f.difficulty != kEasy;
        case 1:
            if (!hard) return f.timer < f.finishInTimeEasy && f.difficulty != kEasy;
            return f.timer < f.finishInTimeHard && f.difficulty == kHard;
        case 2: return f.crashes == 0 && f.difficulty == kHard;
        case 3: return f.postersFound == 1 && f.difficulty != kEasy;
        case 4: return hard ? f.bigSnowballEarned : f.smallSnowballEarned;
        case 5: return f.nutcrackersEarned && f.difficulty == kHard;
        default: return false;
    }
}

ChallengeLines ChallengeRules::Locked(int difficulty, const ChallengeProgress& p) {
    ChallengeLines locked{};
    if (difficulty == 0) {
        locked[4] = p.c2 < 2;
        locked[5] = p.c3 < 1;
    } else if (difficulty == kEasy) {
        locked[1] = p.c2 < 1;
        locked[2] = p.c4 < 1;
        locked[3] = p.c1 < 2;
        locked[4] = p.c2 < 2;
        locked[5] = p.c3 < 1;
    }
    return locked;
}

ChallengeLines ChallengeRules::Earned(const ChallengeProgress& p) {
    return {p.c1 >= 1, p.c2 >= 1, p.c4 >= 1, p.c1 >= 2, p.c2 >= 2, p.c3 >= 1};
}

std::array<int, 4> ChallengeRules::Ids(bool special) {
    if (special) return {6, 4, 5, 3};
    return {0, 1, 2, 3};
}
