/*
 * Turns a level's stored challenge values into easy, normal and hard counts, and adds them up over
 * a run of levels.
 */
#include "menu/ChallengeGroups.h"

#include "core/PlayerDataManager.h"

ChallengeGroups ChallengeGroups::FromValues(int c1, int c2, int c3, int c4) {
    ChallengeGroups g;
    // Values 2, 2, 1, 0 give easy 1, normal 2 and hard 2; a 2 in any of the first three counts in
    // two groups.
    g.easy = (c1 == 1 || c1 == 2) ? 1 : 0;
    g.normal = (c1 == 2 ? 1 : 0) + ((c2 == 1 || c2 == 2) ? 1 : 0) + (c3 == 2 ? 1 : 0) + (c4 == 1 ? 1 : 0);
    g.hard = (c2 == 2 ? 1 : 0) + ((c3 == 1 || c3 == 2) ? 1 : 0);
    return g;
}

ChallengeGroups ChallengeGroups::OfLevel(const PlayerDataManager& profile, int levelId) {
    return FromValues(profile.GetChallenge_1_Progress(levelId), profile.GetChallenge_2_Progress(levelId),
                      profile.GetChallenge_3_Progress(levelId), profile.GetChallenge_4_Progress(levelId));
}

ChallengeGroups ChallengeGroups::OfLevels(const PlayerDataManager& profile, int first, int count, int* stars) {
    ChallengeGroups sum;
    // Cleared first, so a count of zero or less reports no stars.
    if (stars) *stars = 0;
    for (int id = first; id < first + count; ++id) {
        sum += OfLevel(profile, id);
        if (stars) *stars += profile.GetLevelProgress(id);
    }
    return sum;
}
