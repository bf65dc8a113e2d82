// An engine for a benchmark run, with its data folder in a scratch
// directory of its own (the profile saves itself when it is new: keep that
// out of the player's folder), removed again when the run ends.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

struct ScratchEngine {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;

    explicit ScratchEngine(const std::string& tag)
        : dir(std::filesystem::temp_directory_path() / ("forklift-" + tag + "-bench-" + std::to_string(::getpid()))) {
        LogCapture::SetEcho(false);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath((dir / "data").string());
        EngineOptions options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        engine = std::make_unique<Engine>(options);
    }
    ~ScratchEngine() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchEngine(const ScratchEngine&) = delete;
    ScratchEngine& operator=(const ScratchEngine&) = delete;
};
