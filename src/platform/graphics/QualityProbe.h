// Picks the graphics quality on a first start: the best level whose frames
// hold 60 a second here. It climbs from the lowest level, drawing a few
// frames at each to settle (shaders, shadow maps) and then timing some; a
// level holds when most of its frames take no more than the budget, with
// room left for scenes busier than the one being measured. The climb stops
// at the first level that does not hold, so a slow device (a software
// rasteriser) sees only a moment of slow frames and lands low by itself.
#pragma once
#include <vector>

class QualityProbe {
public:
    static constexpr double kFrameBudget = 1.0 / 60.0;
    // Share of the budget a level may use while measured.
    static constexpr double kHeadroom = 0.8;
    static constexpr int kSettleFrames = 10;
    static constexpr int kTimedFrames = 30;

    explicit QualityProbe(int lowest = 0, int highest = 3);

    // The level the next frame should be drawn at.
    int level() const { return level_; }
    bool done() const { return done_; }
    // The choice, once done.
    int chosen() const { return chosen_; }
    // The work of one frame drawn at level(), in seconds (without waiting
    // for the frame rate).
    void AddFrame(double seconds);

    // Whether a level whose frames took these times holds the frame rate.
    static bool Holds(std::vector<double> frameSeconds);

private:
    void Finish(int level);

    int lowest_, highest_;
    int level_, chosen_;
    bool done_ = false;
    int settled_ = 0;
    std::vector<double> times_;
};
