// Where the forklift is on the floor as the autopilot plans it: a point and
// a heading in degrees clockwise from north (+z), so the heading vector is
// (sin yaw, cos yaw). Routes are lists of poses, each with the way the
// forklift drives into it.
#pragma once
#include <cmath>
#include <vector>

struct Pose {
    float x = 0, z = 0, yaw = 0;

    float HeadingX() const { return std::sin(yaw * kRad); }
    float HeadingZ() const { return std::cos(yaw * kRad); }
    // A point `along` metres ahead and `side` metres to the right.
    Pose Offset(float along, float side) const {
        return {x + HeadingX() * along + HeadingZ() * side, z + HeadingZ() * along - HeadingX() * side, yaw};
    }
    static float YawTowards(float dx, float dz) { return std::atan2(dx, dz) / kRad; }
    // The difference of two headings in (-180, 180].
    static float YawDifference(float a, float b) { return std::remainder(a - b, 360.0f); }

    static constexpr float kRad = 3.14159265f / 180.0f;
};

struct RoutePoint {
    Pose pose;
    bool reverse = false;  // reached by backing up
};

struct Route {
    std::vector<RoutePoint> points;
    bool found = false;
    int expanded = 0;  // search nodes opened, for the benchmark and the log
};
