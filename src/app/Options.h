// Command-line flags of the game binary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    double frameTime = 1.0 / 60.0;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::string script;  // file, or "-" for standard input
    std::string language;
    long frames = -1;     // run this many frames, then quit
    std::string screenshot;
    int quality = -1;   // engine quality level 0..3 for this run
    bool stats = false; // print frame rate and CPU time per frame at the end
    std::string autoplay;         // level to play by the autopilot, or "all"
    bool autoplayCollect = false; // the autopilot also collects letters and the poster
    bool verbose = false;         // every log line on the console, not only warnings and errors
    bool help = false;
};

Result<Options> ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
