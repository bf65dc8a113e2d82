// One headless engine for a fuzz target's whole run, with its data folder in
// a fresh temporary folder, so that nothing the inputs make reaches the
// player's profile.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace fuzz {

inline const std::string& DataFolder() {
    static const std::string folder = [] {
        // In memory where there is such a folder: the stores flush every write.
        char name[] = "/dev/shm/forklift-fuzz-XXXXXX";
        char fallback[] = "/tmp/forklift-fuzz-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made) made = ::mkdtemp(fallback);
        if (!made) std::abort();
        return std::string(made) + "/data";
    }();
    return folder;
}

// Never destroyed: the engine's handle table is a static of its own, which
// may be gone before this one at the end of the run.
inline Engine& TheEngine() {
    static Engine* engine = [] {
        LogCapture::SetEcho(false);
        std::filesystem::create_directories(DataFolder());
        EngineOptions options;
        options.headless = true;
        options.dataDir = DataFolder();
        options.systemLanguage = "en_US.UTF-8";
        return new Engine(options);
    }();
    return *engine;
}

// The log is kept for the `log` command and tests; a long run must not let it grow.
inline void ForgetLog() { LogCapture::Clear(); }

}  // namespace fuzz
