/*
 * Turns the options into one run of the game and an exit status of 0 or 1. Data path, locale and
 * screen size are set first, then a window is tried; without one the run goes on headless.
 * Autopilot runs that are headless or cover all levels get a fresh engine per level and end there.
 * Other runs build one Session, whose RunFrame is the step shared by automation and the free loop.
 * Engine options are read from global Application state, so the paths must be in place before an
 * Engine is built.
 */
#include "app/Runner.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/WindowBackend.h"
#ifdef __EMSCRIPTEN__
#include "app/WebPage.h"
#endif
#include "autopilot/AutopilotRun.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"

namespace {
const char* kStartScene = "Start";

// Adds user and system time of the whole process, so with several threads it can grow faster than
// the wall clock. For example 2 s 600000 us user and 1 s 700000 us system give 3 + 1.3 = 4.3.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // A blank line has no first character to keep; returning here keeps npos out of the length sum
    // below. Otherwise "  frames 5\r" gives b = 2, e = 9 and the 8 characters "frames 5".
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Runs script lines; in a file the first failing command ends the run.
int RunScript(Automation& automation, std::istream& in, bool stopOnFailure) {
    std::string line;
    // The quit test comes first, so after a quit command no further line is read, which on
    // standard input could block.
    while (!automation.quitRequested() && std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        Json answer = automation.Execute(line);
        std::fputs((answer.dump() + "\n").c_str(), stdout);
        // Flushed per answer, so a program driving the game through a pipe can read each reply
        // before it sends the next command.
        std::fflush(stdout);
        // An answer without an "ok" field counts as a failure too.
        if (stopOnFailure && !answer.value("ok", false)) return 1;
    }
    return 0;
}
// An autopilot run keeps off the player's own save: it plays on a fresh
// data folder of its own unless one is given, so every run starts alike.
class AutoplayDataFolder {
public:
    // With a data folder given, path_ stays empty and the destructor has nothing to delete.
    // Otherwise process id and counter keep parallel processes and successive runs apart. Build
    // this before the EngineOptions, which copy the persistent data path.
    explicit AutoplayDataFolder(const Options& options) {
        if (!options.dataDir.empty()) return;
        static int runs = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("forklift-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
        // A folder left behind by an earlier process with the same id would bring old saves into
        // the run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        Application::SetPersistentDataPath((path_ / "data").string());
    }
    ~AutoplayDataFolder() {
        // The error_code form reports a failed delete without a filesystem exception, which would
        // end the program if it left a destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

// What the frame loop works on. In the browser it outlives RunGame, whose
// stack is gone once the page's animation frames call the loop.
struct Session {
    // On an early return the members go in reverse order: automation, then the engine it works on,
    // then the window.
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Automation> automation;
    // Scripted and timed runs use the fixed frame time even in a window, so
    // they repeat exactly; free play follows the clock.
    bool fixedTime = false;
    double frameTime = 1.0 / 60;
    double last = 0;
    bool stats = false, scripted = false;

    void RunFrame() {
        double start = MonotonicSeconds();
        if (window) window->PumpEvents();
        // Clock time is capped, so a 2 s stall moves the game by 0.1 s and not in one huge step.
        double dt = fixedTime ? frameTime : std::min(start - last, 0.1);
        // Kept up to date in fixed time as well, because the web page can switch fixedTime while
        // the loop runs.
        last = start;
        engine->Frame(dt);
        // A rate of 0 makes Present skip its sleep: measured runs show the real speed and scripts
        // finish quickly. A windowed run of a set number of frames without stats is still paced.
        bool unpaced = stats || (fixedTime && scripted);
        if (window) window->Present(start, unpaced ? 0 : engine->targetFrameRate());
    }
};

// Reads the data path at the moment of the call, so the AutoplayDataFolder has to exist already.
// Seed 1 is the default, which keeps runs repeatable.
EngineOptions HeadlessEngineOptions(const Options& options) {
    EngineOptions eo;
    eo.headless = true;
    eo.seed = options.seed.value_or(1);
    eo.dataDir = Application::persistentDataPath();
    eo.systemLanguage = Application::systemLocale();
    return eo;
}

// Headless autopilot: one JSON line for a level, a table for "all".
int RunAutoplayHeadless(const Options& options, const AutopilotRun::Request& request) {
    std::vector<std::string> levels = request.level == "all" ? AutopilotRun::Levels() : std::vector<std::string>{request.level};
    std::vector<AutoplayResult> results;
    for (const std::string& level : levels) {
        // Declared before the engine, so the folder is deleted after the engine is gone, even when
        // the scope is left early.
        AutoplayDataFolder folder(options);
        auto engine = std::make_unique<Engine>(HeadlessEngineOptions(options));
        AutopilotRun::Request one = request;
        one.level = level;
        // Play steps the engine through this callback, with the same frame time it is told about.
        AutoplayResult result = AutopilotRun::Play(*engine, one, options.frameTime, [&] { engine->Frame(options.frameTime); });
        engine.reset();
        if (request.level != "all") std::printf("%s\n", result.ToJson().dump().c_str());
        results.push_back(result);
    }
    if (request.level == "all") std::fputs(AutoplayResult::Table(results).c_str(), stdout);
    // Checked after the output is printed, so one unfinished level turns the status to 1 without
    // hiding the other results.
    for (const AutoplayResult& r : results) {
        if (!r.finished) return 1;
    }
    return 0;
}
}  // namespace

int RunGame(const Options& options) {
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    if (!options.language.empty()) Application::SetSystemLocale(options.language);
    Screen::SetSize(options.windowWidth, options.windowHeight);

    std::unique_ptr<WindowBackend> window;
    if (!options.headless) {
        Result<std::unique_ptr<WindowBackend>> opened =
            WindowBackend::Open(options.windowWidth, options.windowHeight, options.fullscreen);
        if (opened.ok()) {
            window = std::move(*opened);
        } else {
            Debug::LogWarning("No display available (" + opened.error() + "): running headless");
        }
    }
    // Follows from the window actually opened, not from the option, so a failed open takes the
    // headless path everywhere below.
    bool headless = !window;
    std::optional<AutopilotRun::Request> autoplay;
    std::optional<AutoplayDataFolder> autoplayFolder;
    if (!options.autoplay.empty()) {
        Result<AutopilotRun::Request> request = AutopilotRun::Parse(options.autoplay);
        if (!request.ok()) {
            std::fprintf(stderr, "error: %s\n", request.error().c_str());
            return 1;
        }
        request->collect = options.autoplayCollect;
        request->verbose = options.verbose;
        // "all" takes this path even when a window did open; that window closes when this function
        // returns.
        if (headless || request->level == "all") return RunAutoplayHeadless(options, *request);
        request->showLabel = true;
        autoplay = *request;
        // Has to come before eo.dataDir is read below. Being declared ahead of the session, the
        // folder also outlives the engine.
        autoplayFolder.emplace(options);
    }
    if (!options.screenshot.empty() && headless) {
        std::fprintf(stderr, "error: --screenshot needs a display (run under a desktop or Xvfb)\n");
        return 1;
    }

    EngineOptions eo;
    eo.headless = headless;
    // Without a given seed, headless runs repeat with 1 while windowed ones vary with the time of
    // the start.
    eo.seed = options.seed.value_or(headless ? 1 : static_cast<uint64_t>(std::time(nullptr)));
    eo.dataDir = Application::persistentDataPath();
    eo.systemLanguage = Application::systemLocale();
    auto session = std::make_unique<Session>();
    session->window = std::move(window);
    session->engine = std::make_unique<Engine>(eo);
    Engine* engine = session->engine.get();
    WindowBackend* shown = session->window.get();
    if (shown) shown->AttachToEngine();
    // A negative quality leaves the engine's own level in place.
    if (options.quality >= 0) engine->SetQualityLevel(options.quality);

    std::string first = options.scene.empty() ? kStartScene : options.scene;
    Status loaded = autoplay ? AutopilotRun::Begin(*engine, *autoplay) : engine->LoadSceneNow(first, LoadSceneMode::Single);
    if (!loaded.ok()) {
        std::fprintf(stderr, "error: %s\n", loaded.error().c_str());
        return 1;
    }

    session->fixedTime = headless || !options.script.empty() || options.frames >= 0;
    session->frameTime = options.frameTime;
    // Taken after loading, so the load time does not count towards the first frame.
    session->last = MonotonicSeconds();
    session->stats = options.stats;
    session->scripted = !options.script.empty();
    // The lambda holds a plain pointer because ownership is given up in the browser, while the
    // frames go on using the session.
    Session* loop = session.get();
    auto runFrame = [loop] { loop->RunFrame(); };
    session->automation = std::make_unique<Automation>(*engine, options.frameTime, runFrame);
    Automation& automation = *session->automation;
    if (shown) {
        // Registered just for windowed runs; the captured pointer is good only as long as the
        // session's window.
        Automation::RegisterCommand("shot", [shown](Automation&, CommandArgs& args) -> Result<Json> {
            Result<std::string> path = args.Word("file name");
            if (!path.ok()) return MakeError(path.error());
            Status s = shown->WriteScreenshot(*path);
            if (!s.ok()) return MakeError(s.error());
            return Json(*path);
        });
    }

    // Measuring starts here, so engine set-up and scene loading stay out of the figures.
    double wallStart = MonotonicSeconds();
    double cpuStart = ProcessCpuSeconds();
    uint64_t frameStart = engine->frameCount();
    int status = 0;
    if (!options.script.empty()) {
        if (options.script == "-") {
            // Commands from standard input go on after a failure and end with status 0; a script
            // file stops at the first one with 1.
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
#ifdef __EMSCRIPTEN__
        // release() gives the session up for good, so nothing deletes it under the page's
        // callbacks. Its fixedTime goes by reference for the page to switch.
        WebPage::Run(automation, runFrame, session.release()->fixedTime);
#endif
        while (!engine->quitRequested()) runFrame();
    }
    if (options.stats) {
        double wall = MonotonicSeconds() - wallStart, cpu = ProcessCpuSeconds() - cpuStart;
        double frames = static_cast<double>(engine->frameCount() - frameStart);
        // Guards the divisions; a run without frames prints no line. 300 frames in 5 s of wall and
        // 3 s of CPU time give fps 60.0 and cpuMsPerFrame 10.00.
        if (frames > 0 && wall > 0) {
            size_t vertices = 0, renderers = 0;
            for (MeshRenderer* r : MeshRenderer::Active()) {
                auto* filter = r->GetComponent<MeshFilter>();
                // A mesh shared by several renderers counts once for each of them; a renderer
                // without a mesh still counts as a renderer.
                if (filter && filter->sharedMesh()) vertices += filter->sharedMesh()->vertexCount();
                ++renderers;
            }
            std::printf("{\"frames\":%.0f,\"seconds\":%.3f,\"fps\":%.1f,\"cpuMsPerFrame\":%.2f,\"quality\":%d,"
                        "\"renderers\":%zu,\"vertices\":%zu}\n",
                        frames, wall, frames / wall, cpu * 1000.0 / frames, engine->qualityLevel(), renderers, vertices);
        }
    }
    // Must come before the engine is reset, since the screenshot draws the scene again through the
    // render system.
    if (shown && !options.screenshot.empty() && status == 0) {
        Status s = shown->WriteScreenshot(options.screenshot);
        if (!s.ok()) {
            std::fprintf(stderr, "error: %s\n", s.error().c_str());
            status = 1;
        }
    }
    // The engine goes first, while the window and its GL context still exist.
    session->engine.reset();
    session->window.reset();
    return status;
}
