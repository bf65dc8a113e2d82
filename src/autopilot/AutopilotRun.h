// Plays a level by the autopilot from start to summary: the profile set up
// as the menu would (current level, difficulty), the level scene loaded,
// the autopilot put in, and the result read once it is over.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "autopilot/AutoplayResult.h"
#include "platform/core/Result.h"

class Engine;

class AutopilotRun {
public:
    struct Request {
        std::string level;
        int difficulty = 0;  // the settings' value: 0 normal, 1 hard, 2 easy
        bool collect = false;
        bool verbose = false;
        bool showLabel = false;
        double maxSeconds = 1800;  // game time before the run counts as lost
    };

    // "LEVEL" or "LEVEL:DIFFICULTY" (normal, hard, easy).
    static Result<Request> Parse(const std::string& text);
    static const char* DifficultyName(int difficulty);
    // Every level the build holds: the names of the level files.
    static std::vector<std::string> Levels();

    // Loads the level with the autopilot in it.
    static Status Begin(Engine& engine, const Request& request);
    // The autopilot is done and the summary has counted.
    static bool Over();
    static AutoplayResult Read(const Request& request);

    // Begin, frames until over (or out of time), and the result.
    static AutoplayResult Play(Engine& engine, const Request& request, double frameSeconds,
                               const std::function<void()>& runFrame);
};
