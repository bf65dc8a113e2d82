// How one autopilot run of a level went, as the JSON line the headless
// `--autoplay` prints and the row of the `--autoplay all` table.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"

struct AutoplayResult {
    std::string level;
    std::string difficulty;  // "normal", "hard" or "easy"
    bool finished = false;
    float time = 0;          // the level's clock at the finish, seconds
    int crashes = 0;
    int letters = 0;
    bool poster = false;
    int stars = 0;
    int delivered = 0, pallets = 0;
    std::string problem;     // why it did not finish, when it did not

    Json ToJson() const;
    static std::string Table(const std::vector<AutoplayResult>& results);
};
