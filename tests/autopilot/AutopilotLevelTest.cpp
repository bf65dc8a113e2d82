// Whole levels played by the autopilot headless through the on-screen
// controls, as `--autoplay` does: finished without a crash on normal and
// hard, still finished when a pallet was moved off its spot before the
// start, and the same result line from two runs with the same seed. The
// result lines go to the test log.
#include <iostream>
#include <tuple>

#include "autopilot/AutopilotRun.h"
#include "platform/engine/Engine.h"
#include "support/EngineTest.h"

namespace {
class AutopilotLevelTest : public EngineTest {
protected:
    AutoplayResult Play(const std::string& level, int difficulty, const std::string& beforeStart = "", bool collect = false) {
        AutopilotRun::Request request;
        request.level = level;
        request.difficulty = difficulty;
        request.collect = collect;
        request.maxSeconds = 1800;
        Status begun = AutopilotRun::Begin(*engine, request);
        EXPECT_TRUE(begun.ok()) << begun.error();
        if (!beforeStart.empty()) Run(beforeStart);
        const long frames = static_cast<long>(request.maxSeconds / kFrame);
        for (long i = 0; i < frames && !AutopilotRun::Over(); ++i) engine->Frame(kFrame);
        AutoplayResult result = AutopilotRun::Read(request);
        std::cout << "autoplay " << result.ToJson().dump() << "\n";
        return result;
    }

    // A fresh engine on a fresh data folder, as a second run from the command line.
    void Restart() {
        automation.reset();
        engine.reset();
        const std::string second = TempPath("second");
        Application::SetPersistentDataPath(second);
        EngineOptions options;
        options.headless = true;
        options.dataDir = second;
        engine = std::make_unique<Engine>(options);
        automation = std::make_unique<Automation>(*engine, kFrame, [this] { engine->Frame(kFrame); });
    }

    static void ExpectCleanFinish(const AutoplayResult& r, int leastStars = 1) {
        EXPECT_TRUE(r.finished) << r.problem;
        EXPECT_EQ(r.crashes, 0);
        EXPECT_EQ(r.delivered, r.pallets);
        EXPECT_GT(r.pallets, 0);
        EXPECT_GE(r.stars, leastStars);
    }
};

// The tutorial (its dialogues, its controls unlocked one group after the
// other) and the first levels, each on normal and hard: a small and a heavy
// load, pallets in tight spots and zones that stand before other pallets
// (4, 6), a belt (4, 9), a barrier opened by its plates (5), pallets whose
// near side faces a rack (7). Levels 4 to 7 and 9 take the autopilot longer
// than a star's time.
class AutopilotDifficulties : public AutopilotLevelTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(AutopilotDifficulties, FinishesWithoutACrash) {
    const std::string level = std::get<0>(GetParam());
    ExpectCleanFinish(Play(level, std::get<1>(GetParam())), level == "0" || level == "1" || level == "2" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotDifficulties,
                         ::testing::Combine(::testing::Values("0", "1", "2", "4", "5", "6", "7", "9"), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string("level_") + std::get<0>(info.param) + "_" +
                                    AutopilotRun::DifficultyName(std::get<1>(info.param));
                         });

// Level 8 on normal: nine pallets, a belt, a scale, rollers and the security
// gate (on hard its small pallet still gets pushed onto something).
TEST_F(AutopilotLevelTest, FinishesTheNinePalletsOfLevelEight) { ExpectCleanFinish(Play("8", 0), 0); }

// A script moves a pallet before the start: the autopilot reads where it
// stands, not where the level file put it.
TEST_F(AutopilotLevelTest, FindsAPalletMovedOffItsSpot) {
    // Pallet 2 stands west of the start; here it waits in the north-west corner.
    AutoplayResult r = Play("1", 0, "set \"Pallets/Pallet (2)\" Transform position [6.5,0,11.5]");
    ExpectCleanFinish(r);
}

// A driving lesson, whose finish shows only once its checkpoints are
// passed in order.
TEST_F(AutopilotLevelTest, FollowsTheCheckpointsOfADrivingLesson) {
    const AutoplayResult r = Play("t_0", 0);
    EXPECT_TRUE(r.finished) << r.problem;
    EXPECT_EQ(r.crashes, 0);
    EXPECT_LT(r.time, 60.0f);
}

// A pallets lesson whose last bay is a loading dock: the load goes up above
// the dock's edge (a loaded carriage climbs slowly) before the forklift
// drives up to it.
TEST_F(AutopilotLevelTest, LiftsALoadAboveADocksEdge) {
    ExpectCleanFinish(Play("t_11", 0));
}

TEST_F(AutopilotLevelTest, CollectsTheLettersAndThePosterWhenAsked) {
    AutoplayResult r = Play("1", 0, "", true);
    ExpectCleanFinish(r);
    EXPECT_EQ(r.letters, 4);
    EXPECT_TRUE(r.poster);
}

TEST_F(AutopilotLevelTest, TheSameSeedGivesTheSameResultLine) {
    const std::string first = Play("1", 1).ToJson().dump();
    Restart();
    const std::string second = Play("1", 1).ToJson().dump();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"finished\":true"), std::string::npos);
}
}  // namespace
