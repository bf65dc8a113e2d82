// One headless engine for a fuzz target's whole run, with its data folder in
// a fresh temporary folder, so that nothing the inputs make reaches the
// player's profile.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace fuzz {

inline const std::string& DataFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/forklift-fuzz-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        return std::string(name) + "/data";
    }();
    return folder;
}

inline Engine& TheEngine() {
    static std::unique_ptr<Engine> engine = [] {
        LogCapture::SetEcho(false);
        std::filesystem::create_directories(DataFolder());
        EngineOptions options;
        options.headless = true;
        options.dataDir = DataFolder();
        options.systemLanguage = "en_US.UTF-8";
        return std::make_unique<Engine>(options);
    }();
    return *engine;
}

// The log is kept for the `log` command and tests; a long run must not let it grow.
inline void ForgetLog() { LogCapture::Clear(); }

}  // namespace fuzz
