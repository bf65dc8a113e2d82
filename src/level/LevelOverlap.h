// Solid pieces of a compiled level that stand in one another: a rack bay,
// a shelf, dock or flatbed under a raised pallet or zone, a container or a
// parked truck reaching into its neighbour. Each overlap names the file,
// the line and the column of the plan where the two meet.
#pragma once
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/engine/Reflection.h"

class LevelOverlap {
public:
    // Overlaps deeper than this are reported; touching faces are fine.
    static constexpr float kTolerance = 0.02f;

    static std::vector<std::string> Check(const LevelFile& level, const Json& sceneDocument);
};
