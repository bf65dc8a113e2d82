// The pieces of the basketball and bowling levels and the rodeo's course
// markings, made in code: "Basketball" (the ball), "BowlingPin",
// "RodeoGoal" (the goal the ball must roll into, sized by the level),
// "RodeoTrash" (a bin that slows the ball) and "DisqualifyZone" (painted
// floor that fails the run when the forklift drives onto it, sized by the
// level).
#pragma once
#include "level/CoursePieces.h"
#include "platform/engine/Reflection.h"

namespace RodeoPrefabs {
constexpr float kBallRadius = CoursePieces::kBallRadius;
constexpr float kPinHeight = 0.9f;
Json Ball();
Json Pin();
Json Goal();
Json Trash();
Json DisqualifyZone();
}  // namespace RodeoPrefabs
