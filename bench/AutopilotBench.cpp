// The autopilot: a whole run of level 1 headless, start popup to summary,
// on one core (the counter `realtime_ratio` is game seconds per second of
// wall time), and one route search in the largest level from the start to
// its farthest delivery zone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ScratchEngine.h"
#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotRun.h"
#include "autopilot/LevelSurvey.h"
#include "autopilot/RoutePlanner.h"
#include "forklift/Forklift_Controller.h"
#include "level/palletBase.h"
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

// Loads a level on the session's engine and reads it as the autopilot
// does: its floor grid built, and where the forklift starts.
bool Survey(Session& session, const char* level, LevelSurvey& survey, Pose& start, benchmark::State& state) {
    if (!session.engine->LoadSceneNow(level, LoadSceneMode::Single).ok()) {
        state.SkipWithError((std::string("level ") + level + " did not load").c_str());
        return false;
    }
    session.engine->Frame(kFrame);
    if (!survey.Find()) {
        state.SkipWithError((std::string("level ") + level + " has no forklift or manager").c_str());
        return false;
    }
    survey.BuildGrid();
    const Vector3 at = survey.forklift()->transform()->position();
    const Vector3 forward = survey.forklift()->transform()->forward();
    start = {at.x, at.z, Pose::YawTowards(forward.x, forward.z)};
    return true;
}

// One search in level 7, the widest floor of warehouse 1.
void BM_AutopilotRouteLargestLevel(benchmark::State& state) {
    Session session;
    LevelSurvey survey;
    Pose start;
    if (!Survey(session, "7", survey, start, state)) return;
    const Vector3 at = survey.forklift()->transform()->position();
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

// Every search the first trip of each pallet asks for in the largest
// levels of the build (and level 7, the autopilot's widest warehouse-1
// floor): from the start to the pallet's stands, and from its first stand
// with the load to the entries of its zone. Reports the slowest search,
// found or not, and how many were found.
void BM_AutopilotRoutesLargestLevels(benchmark::State& state) {
    struct Search {
        Pose start;
        std::vector<RouteGoal> goals;
        Footprint footprint;
        std::vector<int> ignored;
    };
    std::vector<Search> searches;
    std::vector<FloorGrid> grids;
    std::vector<size_t> gridOf;
    for (const char* level : {"7", "35", "40", "41", "42"}) {
        Session session;
        LevelSurvey survey;
        Pose start;
        if (!Survey(session, level, survey, start, state)) return;
        grids.push_back(survey.grid());
        for (int i = 0; i < survey.palletCount(); ++i) {
            // The stands and the outline the driver picks, on the floor as it starts.
            const Vector3 p = survey.Pallet(i)->transform()->position();
            const Vector3 f = survey.Pallet(i)->transform()->forward();
            survey.grid().ComputeClearance({}, true);
            const Autopilot::StandChoice stands = Autopilot::ChooseStands(RoutePlanner(survey.grid()), {p.x, p.z, Pose::YawTowards(f.x, f.z)});
            searches.push_back({start, stands.stands, stands.shape, {}});
            gridOf.push_back(grids.size() - 1);
            GameObject* zone = survey.ZoneOf(i);
            if (!zone) continue;
            constexpr float kLoadAlong = 1.5f;
            survey.grid().ComputeClearance({i}, true);
            std::vector<RouteGoal> entries;
            Autopilot::ZoneEntries(RoutePlanner(survey.grid()), LevelSurvey::Area(*zone).center, kLoadAlong, entries);
            // From where the forklift stands with the load lifted and backed out
            // a metre, square to the first entry side whose stand fits.
            RoutePlanner planner(survey.grid());
            Pose taken = stands.stands.front().pose;
            for (const RouteGoal& stand : stands.stands) {
                if (planner.Fits(stand.pose, stands.shape, 0.1f)) {
                    taken = stand.pose;
                    break;
                }
            }
            taken = Pose{p.x, p.z, taken.yaw}.Offset(-(kLoadAlong + 1.0f), 0);
            searches.push_back({taken, entries, Footprint::Carrying(kLoadAlong, 0.62f), {i}});
            gridOf.push_back(grids.size() - 1);
        }
    }
    double worst = 0, worstFailed = 0;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (size_t k = 0; k < searches.size(); ++k) {
            const Search& search = searches[k];
            FloorGrid& grid = grids[gridOf[k]];
            const auto began = std::chrono::steady_clock::now();
            grid.ComputeClearance(search.ignored, true);
            RoutePlanner planner(grid);
            Route route = planner.Plan(search.start, search.goals, search.footprint, RoutePlanner::Settings{});
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            worst = std::max(worst, ms);
            if (!route.found) worstFailed = std::max(worstFailed, ms);
            found += route.found ? 1 : 0;
            benchmark::DoNotOptimize(route.points.data());
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_failed_ms"] = worstFailed;
    state.counters["searches"] = static_cast<double>(searches.size());
    state.counters["found"] = found;
}
BENCHMARK(BM_AutopilotRoutesLargestLevels)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
