// The autopilot in the winter levels and the random warehouses. Their
// deliveries are ordinary ones; what differs is what stands on the floor:
// the nutcrackers are there to be knocked over (never a crash), so the
// floor grid leaves them out and a way may run through them; and finishes
// drawn against a wall, too close to it for the forklift's middle, are
// parked on with the forklift's finish box inside them. The sandbox has
// nothing to finish: the forklift drives round its pieces and then leaves
// through the pause menu, as a player quits.
#pragma once
#include <vector>

#include "autopilot/RoutePlanner.h"
#include "platform/engine/Coroutine.h"
#include "platform/math/Geometry.h"

class Autopilot;
class Collider;
class FloorGrid;
class GameObject;

struct AutoplayResult;
class LevelSurvey;

class SeasonalPilot {
public:
    // The sandbox: played by `Tour` instead of deliveries.
    static bool Sandbox(const LevelSurvey& survey);
    // Round the sandbox's pieces, then out through the pause menu.
    static Coroutine Tour(Autopilot& pilot);
    // A run that left the sandbox that way counts as played to its end:
    // its result as it stood when the forklift left.
    static void ReadLeftSandbox(AutoplayResult& result);

    // A collider the floor grid leaves out: part of a nutcracker.
    static bool Passable(const Collider& collider);
    // Drives onto the finish until the level counts it.
    static Coroutine Park(Autopilot& pilot, GameObject& finish);
    // Poses square to the finish's sides at which the forklift fits on
    // `grid` (its clearance computed) and its finish box, 0.9 m deep with
    // its middle `boxAlong` ahead of the forklift's, lies in `area`.
    static std::vector<RouteGoal> ParkingStands(const FloorGrid& grid, const Bounds& area, float boxAlong);
};
