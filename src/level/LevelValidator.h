// Checks that a level file makes a playable level: one free start, every
// pallet with its zone, the finish and the four letters, machinery drawn
// the way it can be built, everything the task needs within the forklift's
// reach; and that a compiled level scene pairs each pallet with one marker
// and one delivery location. Every problem names the file and the line.
#pragma once
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/engine/Reflection.h"

class LevelValidator {
public:
    // Every problem found, in the order of the checks; empty when fine.
    static std::vector<std::string> Check(const LevelFile& level);
    // The parallel arrays of the compiled scene's level manager.
    static std::vector<std::string> CheckCompiled(const LevelFile& level, const Json& sceneDocument);
    // Parse, check and compile-check one level, by name or by file path;
    // every problem, one per line.
    static Status ValidateByName(const std::string& name);
    static Status ValidateFile(const std::string& path);

    static bool IsSolid(const LevelFile& level, int col, int row);
};
