#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/QualityProbe.h"

namespace {
// Feeds each level's frames until the probe decides; `frameMs[level]` is the
// time every frame at that level takes, with an occasional hitch.
QualityProbe Probe(const std::vector<double>& frameMs, std::vector<int>* levelsSeen = nullptr) {
    QualityProbe probe;
    for (int frame = 0; frame < 1000 && !probe.done(); ++frame) {
        if (levelsSeen && (levelsSeen->empty() || levelsSeen->back() != probe.level()))
            levelsSeen->push_back(probe.level());
        const double hitch = frame % 17 == 0 ? 40.0 : 0.0;
        probe.AddFrame((frameMs[static_cast<size_t>(probe.level())] + hitch) / 1000.0);
    }
    return probe;
}
}  // namespace

TEST(QualityProbe, PicksTheBestLevelThatHoldsSixtyFramesASecond) {
    struct Case {
        const char* device;
        std::vector<double> frameMs;  // Low, Medium, High, Ultra
        int chosen;
        std::vector<int> levelsTried;
    };
    const Case cases[] = {
        {"fast: every level holds", {2, 3, 5, 8}, 3, {0, 1, 2, 3}},
        {"shadows are too much", {5, 8, 18, 30}, 1, {0, 1, 2}},
        {"a software rasteriser", {11, 20, 50, 75}, 0, {0, 1}},
        {"not even Low holds: Low all the same", {40, 60, 90, 120}, 0, {0}},
        {"just inside the headroom", {8, 13.3, 13.4, 20}, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> tried;
        const QualityProbe probe = Probe(c.frameMs, &tried);
        EXPECT_TRUE(probe.done()) << c.device;
        EXPECT_EQ(probe.chosen(), c.chosen) << c.device;
        EXPECT_EQ(probe.level(), c.chosen) << c.device;
        EXPECT_EQ(tried, c.levelsTried) << c.device;
    }
}

TEST(QualityProbe, SettlingFramesAndRareHitchesDoNotCount) {
    QualityProbe probe;
    // The first frames at a level are slow (shaders compile): not timed.
    for (int i = 0; i < QualityProbe::kSettleFrames; ++i) probe.AddFrame(0.5);
    for (int i = 0; i < QualityProbe::kTimedFrames; ++i) probe.AddFrame(0.005);
    EXPECT_EQ(probe.level(), 1) << "Low held despite its slow start";
    // One frame in five over budget still holds; more does not.
    EXPECT_TRUE(QualityProbe::Holds({5e-3, 5e-3, 5e-3, 5e-3, 0.1}));
    EXPECT_FALSE(QualityProbe::Holds({5e-3, 5e-3, 5e-3, 0.1, 0.1}));
    EXPECT_FALSE(QualityProbe::Holds({}));
    // Once done, more frames change nothing.
    const QualityProbe finished = Probe({5, 8, 18, 30});
    QualityProbe copy = finished;
    copy.AddFrame(0.001);
    EXPECT_EQ(copy.chosen(), finished.chosen());
}
