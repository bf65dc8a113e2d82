// Routes over the floor grid for the forklift's footprint and turning
// circle, forward and in reverse: a search over poses (a hybrid A*) whose
// moves are short arcs at full lock, half lock and straight, guided by the
// length of the shortest way round the obstacles on the grid.
#pragma once
#include <string>
#include <vector>

#include "autopilot/FloorGrid.h"
#include "autopilot/Footprint.h"
#include "autopilot/Pose.h"

struct RouteGoal {
    Pose pose;
    float reach = 0.3f;        // metres from the goal's point that count
    float headingSlack = 8;    // degrees either way; 180 for any heading
};

class RoutePlanner {
public:
    struct Settings {
        float turnRadius = 2.3f;       // of the forklift's middle, with room to spare
        float step = 0.5f;             // arc length of one move
        float reverseFactor = 1.4f;    // backing up costs more than driving forward
        float switchCost = 2.0f;       // metres a change of direction is worth
        float margin = 0.1f;           // extra room kept from everything
        int maxExpanded = 40000;
        // Poses a search from the goals back to the start may open once the
        // search from the start ran out (0: none).
        int backwardExpanded = 15000;
        // Weight of the guide over the length so far: above 1 trades a
        // slightly longer route for a much shorter search.
        float greed = 1.5f;
        bool allowReverse = true;
    };

    explicit RoutePlanner(const FloorGrid& grid) : grid_(grid) {}

    // The grid's clearance must be computed for the obstacles that count.
    Route Plan(Pose start, const std::vector<RouteGoal>& goals, const Footprint& footprint, const Settings& settings) const;
    // Whether the footprint fits at a pose.
    bool Fits(Pose pose, const Footprint& footprint, float margin) const;
    // The floor around a search as text, half a metre a character, north up:
    // '#' fixed, 'c' crash object, 'p' pallet, '=' gate, '_' plate, '+' too tight for the forklift's middle, 'S' the start,
    // 'g' a goal the footprint fits at, 'x' one it does not.
    std::string Map(Pose start, const std::vector<RouteGoal>& goals, const Footprint& footprint) const;

private:
    // The search from any of `starts` to any of `goals`. `backward`: the
    // starts are where the route ends and the goal is the forklift's pose,
    // so every move is driven the other way. Discs that do not fit at
    // `tightAt` are let off near it.
    Route Search(const std::vector<Pose>& starts, const std::vector<RouteGoal>& goals, const Footprint& footprint,
                 const Settings& settings, bool backward, Pose tightAt, int budget) const;
    // Fits with the heading given as its vector.
    bool FitsHeading(float x, float z, float hx, float hz, const Footprint& footprint, float margin) const;
    // Length of the shortest way from every coarse cell to the nearest goal
    // (or to anywhere within its reach) for a disc of `radius`; negative
    // where unreachable.
    std::vector<float> Distances(const std::vector<RouteGoal>& goals, float radius, bool withReach, int& nx, int& nz) const;

    const FloorGrid& grid_;
};
