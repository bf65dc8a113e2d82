// Walking people in a rodeo level: one headless frame of the rush-hour
// hall with twenty people walking their paths, against the same hall with
// nobody in it. The counter `ratio` is the frame time with the people over
// the frame time without them (they should cost little: at most 1.2), of
// the quickest run of each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "ScratchEngine.h"
#include "level/LevelCompiler.h"
#include "level/LevelFile.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPeople = 20;

// The rush-hour hall with `people` walkers back and forth along its open
// rows, each at its own gait and waits.
Result<Json> Hall(int people) {
    Result<LevelFile> level = LevelFile::Load("r_5");
    if (!level.ok()) return MakeError(level.error());
    level->people.clear();
    const int rows[] = {2, 3, 8, 9, 12, 13, 14, 15, 8, 13};
    const int gaits[] = {2, 8, 6, 3, 5, 4, 7};
    for (int i = 0; i < people; ++i) {
        LevelPerson p;
        p.number = i + 1;
        p.pingpong = true;
        int row = rows[i % 10] - 1;
        int from = i < 10 ? 7 : 16, to = i < 10 ? 18 : 27;
        p.points.push_back({{from, row}, gaits[i % 7], static_cast<float>(i % 3), i % 11});
        p.points.push_back({{to, row}, gaits[(i + 3) % 7], static_cast<float>((i + 1) % 4), (i + 5) % 11});
        level->people.push_back(p);
    }
    return LevelCompiler::Compile(*level);
}

struct Session : ScratchEngine {
    explicit Session(const std::string& scene) : ScratchEngine("rodeo") {
        ok = engine->LoadSceneNow(scene, LoadSceneMode::Single).ok();
        if (ok) engine->Frame(kFrame);
        GameObject* ui = GameObject::Find("UI Root");
        ok = ok && ui && ui->GetComponent<UIManager>();
        if (!ok) return;
        // The run starts and the forklift circles slowly by the start, so
        // its physics is awake as in play.
        this->ui = ui->GetComponent<UIManager>();
        this->ui->HidePopup(nullptr);
        this->ui->SetControlPressed("forward", true);
        this->ui->SetForwardButtonSpeed(0.3f);
        this->ui->SetSteeringWheelInput(1);
        for (int f = 0; f < 120; ++f) engine->Frame(kFrame);  // everyone on their way
    }
    // Seconds of wall time per frame over `frames` frames.
    double FrameSeconds(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) engine->Frame(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    }
    bool ok = false;
    UIManager* ui = nullptr;
};

const bool kHalls = [] {
    SceneLibrary::AddProvider([](std::string_view name) -> std::optional<Result<SceneSource>> {
        if (name != "r_bench_empty" && name != "r_bench_people") return std::nullopt;
        Result<Json> doc = Hall(name == "r_bench_people" ? kPeople : 0);
        if (!doc.ok()) return Result<SceneSource>(MakeError(doc.error()));
        return Result<SceneSource>(SceneSource{*doc, std::string(name)});
    });
    return true;
}();

void BM_RodeoHallWithAndWithoutPeople(benchmark::State& state) {
    // Each run of a hall gives one frame time; a busy machine only ever
    // adds to it, so the quickest run of each hall is the one to compare,
    // and the median of the rounds' ratios shows how steady that is.
    std::vector<double> empty, crowded, ratios;
    for (auto _ : state) {
        // Alternating halves, so a slow stretch of the machine hits both
        // (one engine at a time).
        for (int round = 0; round < 2; ++round) {
            double seconds[2] = {0, 0};
            for (bool people : {false, true}) {
                Session session(people ? "r_bench_people" : "r_bench_empty");
                if (!session.ok) {
                    state.SkipWithError("the benchmark halls did not load");
                    return;
                }
                seconds[people] = session.FrameSeconds(300);
                if (session.ui->_rodeoFailed) {
                    state.SkipWithError("the circling forklift struck someone: the halls are not alike any more");
                    return;
                }
            }
            empty.push_back(seconds[0]);
            crowded.push_back(seconds[1]);
            ratios.push_back(seconds[1] / seconds[0]);
        }
    }
    const double quickestEmpty = *std::min_element(empty.begin(), empty.end());
    const double quickestCrowded = *std::min_element(crowded.begin(), crowded.end());
    std::sort(ratios.begin(), ratios.end());
    state.counters["frame_ms_empty"] = quickestEmpty * 1000;
    state.counters["frame_ms_people"] = quickestCrowded * 1000;
    state.counters["ratio"] = quickestCrowded / quickestEmpty;
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_RodeoHallWithAndWithoutPeople)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
