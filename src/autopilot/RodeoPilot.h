// The autopilot in a rodeo level. Pallet runs are ordinary deliveries, but
// the walking people are obstacles that move: each step the driver looks
// where everyone will be over the next seconds and holds the forklift
// before a way someone is about to cross, unless standing still would be
// in someone's way. The basketball is pushed gently along a line round the
// walls to the goal, from behind, lined up again after every push; the
// bowling pins are driven through, the nearest standing one first.
#pragma once
#include <string>
#include <vector>

#include "autopilot/Pose.h"
#include "autopilot/RodeoCrowd.h"
#include "platform/math/Geometry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

class Autopilot;
class HumanAnimatedBase;
class Basketball;
class Collider;
class FloorGrid;
class GameObject;
class LevelSurvey;
class RodeoLevelManager;

class RodeoPilot {
public:
    // The rodeo level's manager, or null in any other level.
    static RodeoLevelManager* Manager();
    static GameObject* ZoneOf(const RodeoLevelManager& manager, int index);
    // A basketball or bowling level: played by `Play` instead of deliveries.
    static bool MiniGame(const LevelSurvey& survey);
    static Coroutine Play(Autopilot& pilot);
    // What the forklift, following `route` from its point `from` at up to
    // `speed`, does this step for the people about: goes on, stands, or
    // gets out of the way of someone who comes whatever it does (`Escape`;
    // unless it `mayLeave` the route, only backwards: off a line into a
    // pallet or a zone).
    enum class Way { Go, Hold, Escape };
    static Way GiveWay(Autopilot& pilot, const Route& route, size_t from, float speed, bool mayLeave);
    static Coroutine Escape(Autopilot& pilot);
    // Marks the people who stand for good on the floor grid, as solid.
    static void MarkPeople(const RodeoLevelManager* rodeo, FloorGrid& grid);
    // Bowling pins are there to be driven through, standing or knocked over.
    static bool Passable(const Collider& collider);
    // Why a rodeo run ended without being won; empty when it did not fail.
    static std::string Failure();

    // A way for a ball of `radius` over the floor from `ball` into `goal`,
    // keeping `room` from everything solid (the ball's own place is free);
    // points about a quarter of a metre apart, empty when there is none.
    static std::vector<Pose> BallPath(const FloorGrid& grid, Pose ball, const Bounds& goal, float radius, float room);

private:
    static const std::vector<Ref<HumanAnimatedBase>>& People(const RodeoLevelManager& manager);
    static Footprint Outline(const Autopilot& pilot);
    static RodeoCrowd Crowd(const std::vector<Ref<HumanAnimatedBase>>& people, float horizon);
    static bool escaping_;  // moving out of someone's way: no second look
    static bool escapeBackOnly_;
    static Coroutine Basketball(Autopilot& pilot);
    static Coroutine IntoABin(Autopilot& pilot, Ref<::Basketball> ball);
    static Coroutine Dribble(Autopilot& pilot, Ref<::Basketball> ball, Bounds goal);
    static Coroutine Bowling(Autopilot& pilot);
};
