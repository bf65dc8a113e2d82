/*
 * Turns finished runs into text, as one JSON object for a single result or a fixed-width table for
 * a list of them. The reason for not finishing appears only when there is one.
 */
#include "autopilot/AutoplayResult.h"

#include <cmath>
#include <cstdio>

Json AutoplayResult::ToJson() const {
    // Rounded in double, so that 83.456 is written as 83.46 without the stray digits of a float.
    Json j = {{"level", level},     {"difficulty", difficulty},
              {"finished", finished}, {"time", std::round(static_cast<double>(time) * 100.0) / 100.0},
              {"crashes", crashes},  {"letters", letters},
              {"poster", poster},    {"stars", stars},
              {"delivered", delivered}, {"pallets", pallets}};
    if (!problem.empty()) j["problem"] = problem;
    return j;
}

std::string AutoplayResult::Table(const std::vector<AutoplayResult>& results) {
    std::string out = "level   difficulty  finished  time     crashes  letters  stars  pallets\n";
    char line[160];
    for (const AutoplayResult& r : results) {
        // The widths follow the spacing of the header line above, so change both together.
        std::snprintf(line, sizeof line, "%-7s %-11s %-9s %7.2f  %7d  %7d  %5d  %3d/%d%s%s\n", r.level.c_str(),
                      r.difficulty.c_str(), r.finished ? "yes" : "no", r.time, r.crashes, r.letters, r.stars, r.delivered,
                      r.pallets, r.problem.empty() ? "" : "  ", r.problem.c_str());
        out += line;
    }
    return out;
}
