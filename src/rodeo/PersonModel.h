// The walking people: humanoids of rigid parts in the drivers' style
// (their heads, skins and clothes), in several builds, with the animation
// controller "Person" whose clips move them by root motion.
//
// Prefab "Person" (look 0) and "Person<n>" for look n: the root carries the
// walker, its child "Body" the animator and the parts, "Body/HitBox" the
// trigger a rodeo person is struck through. "PersonScenery" and
// "Person<n>Scenery" are the same people without the hit box, walking in
// career levels.
#pragma once
#include <string>

#include "platform/engine/Reflection.h"

namespace PersonModel {
// Speeds the gaits' root motion moves at, metres per second.
constexpr float kWalkSpeed = 1.4f;
constexpr float kSilentWalkSpeed = 0.8f;
constexpr float kJogSpeed = 2.5f;
constexpr float kRunSpeed = 3.5f;
constexpr float kCarrySpeed = 1.2f;
constexpr float kCarryBigSpeed = 1.0f;

int LookCount();
std::string PrefabName(int look);
// The person of one look (wrapping past the last), without a rodeo hit box
// behaviour when `rodeo` is false.
Json Prefab(int look, bool rodeo);
void Register();
}  // namespace PersonModel
