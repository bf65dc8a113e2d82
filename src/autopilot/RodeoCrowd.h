// Where the walking people of a rodeo level will be in the next seconds:
// each walks its path of points at the pace the point it left asks for,
// waits at a point as long as the point says, and turns back or round at
// the end as its path does. The driver reads this to wait before an aisle
// someone is about to cross, or to keep going when standing still would be
// in someone's way.
#pragma once
#include <vector>

#include "autopilot/Footprint.h"
#include "autopilot/Pose.h"

class HumanAnimatedBase;

struct Walker {
    struct Point {
        float x = 0, z = 0;
        float speed = 1.4f;  // leaving this point, metres per second
        float wait = 0;      // seconds spent here on arrival
    };
    std::vector<Point> points;
    bool loop = false, pingpong = false;
    // Where the person is now and what they do.
    float x = 0, z = 0;
    int current = 0;         // the point walked to (or waited at)
    bool goingBack = false;
    bool waiting = false;    // standing at `current`
    float waitLeft = 0;
    bool stopped = false;    // stands for good
    float speed = 1.4f;      // of the walk to `current`

    // The person as the level runs them now.
    static Walker Of(const HumanAnimatedBase& person);
    // Positions every `step` seconds from now (the first is now), `count` of them.
    std::vector<Pose> Forecast(float step, int count) const;
    // The pace of a point's gait.
    static float GaitSpeed(int walkPointBehaviour);
};

class RodeoCrowd {
public:
    // A person's hit box reaches this far from their middle.
    static constexpr float kPersonRadius = 0.35f;
    static constexpr float kStep = 0.25f;  // seconds between forecast samples

    void Set(std::vector<Walker> walkers, float horizon);
    bool empty() const { return paths_.empty(); }

    // The first time (seconds from now) at which someone comes within
    // `margin` of the forklift's footprint, placed at `poses[i]` at time
    // i * kStep (the last pose held to the end of the forecast); a negative
    // number when nobody does.
    float FirstContact(const std::vector<Pose>& poses, const Footprint& footprint, float margin) const;

private:
    std::vector<std::vector<Pose>> paths_;
    int samples_ = 0;
};
