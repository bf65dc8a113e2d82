// The autopilot: a whole run of level 1 headless, start popup to summary,
// on one core (the counter `realtime_ratio` is game seconds per second of
// wall time), and one route search in the largest level from the start to
// its farthest delivery zone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ScratchEngine.h"
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotRun.h"
#include "autopilot/LevelSurvey.h"
#include "autopilot/RoutePlanner.h"
#include "forklift/Forklift_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A headless engine on a scratch data folder.
struct Session : ScratchEngine {
    Session() : ScratchEngine("autopilot") {}
};

// The argument is the frame time in milliseconds: the interface's 60 frames
// a second, or fewer frames with the same 50 physics steps a second.
void BM_AutopilotLevelOne(benchmark::State& state) {
    const double frame = state.range(0) / 1000.0;
    double gameSeconds = 0, wallSeconds = 0;
    bool finished = true;
    for (auto _ : state) {
        Session session;
        AutopilotRun::Request request;
        request.level = "1";
        const auto start = std::chrono::steady_clock::now();
        AutoplayResult r = AutopilotRun::Play(*session.engine, request, frame, [&] { session.engine->Frame(frame); });
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += session.engine->frameCount() * frame;
        finished = finished && r.finished;
    }
    state.counters["realtime_ratio"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    if (!finished) state.SkipWithError("the autopilot did not finish level 1");
}
BENCHMARK(BM_AutopilotLevelOne)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(17)->Arg(100);

// Level 7 has the largest floor of the build.
void BM_AutopilotRouteLargestLevel(benchmark::State& state) {
    Session session;
    if (!session.engine->LoadSceneNow("7", LoadSceneMode::Single).ok()) {
        state.SkipWithError("level 7 did not load");
        return;
    }
    session.engine->Frame(kFrame);
    LevelSurvey survey;
    if (!survey.Find()) {
        state.SkipWithError("level 7 has no forklift or manager");
        return;
    }
    survey.BuildGrid();
    const Vector3 at = survey.forklift()->transform()->position();
    const Vector3 forward = survey.forklift()->transform()->forward();
    const Pose start{at.x, at.z, Pose::YawTowards(forward.x, forward.z)};
    // The zone farthest from the start, lined up on from any of its sides
    // 3 m out, as the autopilot comes to set a load down.
    GameObject* far = survey.ZoneOf(0);
    for (int i = 0; i < survey.palletCount(); ++i) {
        GameObject* zone = survey.ZoneOf(i);
        if ((zone->transform()->position() - at).magnitude() > (far->transform()->position() - at).magnitude()) far = zone;
    }
    const Vector3 centre = LevelSurvey::Area(*far).center;
    std::vector<RouteGoal> goals;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Pose onZone{centre.x, centre.z, 90.0f * quarter};
        goals.push_back({onZone.Offset(-4.5f, 0), 0.25f, 6});
    }
    int expanded = 0;
    bool found = true;
    for (auto _ : state) {
        survey.grid().ComputeClearance({}, true);
        RoutePlanner planner(survey.grid());
        Route route = planner.Plan(start, goals, Footprint::Forklift(), RoutePlanner::Settings{});
        expanded = route.expanded;
        found = found && route.found;
        benchmark::DoNotOptimize(route.points.data());
    }
    state.counters["expanded"] = expanded;
    if (!found) state.SkipWithError("no route to the farthest zone");
}
BENCHMARK(BM_AutopilotRouteLargestLevel)->Unit(benchmark::kMillisecond);
}  // namespace
