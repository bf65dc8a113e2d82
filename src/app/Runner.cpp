#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {
const char* kStartScene = "Start";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Runs script lines; in a file the first failing command ends the run.
int RunScript(Automation& automation, std::istream& in, bool stopOnFailure) {
    std::string line;
    while (!automation.quitRequested() && std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        Json answer = automation.Execute(line);
        std::fputs((answer.dump() + "\n").c_str(), stdout);
        std::fflush(stdout);
        if (stopOnFailure && !answer.value("ok", false)) return 1;
    }
    return 0;
}
}  // namespace

int RunGame(const Options& options) {
    bool headless = options.headless;
    if (!headless) {
        // The window backend joins the build with the renderer; until then
        // every run is headless.
        Debug::Log("No window backend available: running headless");
        headless = true;
    }
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    if (!options.language.empty()) Application::SetSystemLocale(options.language);

    EngineOptions eo;
    eo.headless = headless;
    eo.seed = options.seed.value_or(headless ? 1 : static_cast<uint64_t>(std::time(nullptr)));
    eo.dataDir = Application::persistentDataPath();
    eo.systemLanguage = Application::systemLocale();
    auto engine = std::make_unique<Engine>(eo);

    std::string first = options.scene.empty() ? kStartScene : options.scene;
    Status loaded = engine->LoadSceneNow(first, LoadSceneMode::Single);
    if (!loaded.ok()) {
        std::fprintf(stderr, "error: %s\n", loaded.error().c_str());
        return 1;
    }

    double frameTime = options.frameTime;
    Automation automation(*engine, frameTime, [&] { engine->Frame(frameTime); });
    int status = 0;
    if (!options.script.empty()) {
        if (options.script == "-") {
            status = RunScript(automation, std::cin, false);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::fprintf(stderr, "error: cannot open script '%s'\n", options.script.c_str());
                return 1;
            }
            status = RunScript(automation, file, true);
        }
    } else if (options.frames >= 0) {
        automation.RunFrames(options.frames);
    } else {
        while (!engine->quitRequested()) engine->Frame(frameTime);
    }
    engine.reset();
    return status;
}
