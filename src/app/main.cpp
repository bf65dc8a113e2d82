// The game binary: flags, the log, backend choice and the run loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"

namespace {
// Everything the game says goes to a log file in its data folder; the
// console only hears warnings and errors unless asked for more.
void StartLog(const Options& options) {
    LogCapture::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    Status opened = LogCapture::OpenFile(Application::persistentDataPath() + "/game.log");
    if (!opened.ok()) Debug::LogWarning(opened.error() + "; the log goes on without it");
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Result<Options> options = ParseOptions(args);
    if (!options.ok()) {
        std::fprintf(stderr, "forklift: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    StartLog(*options);
    const int status = RunGame(*options);
    LogCapture::CloseFile();
    return status;
}
