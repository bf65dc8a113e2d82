// The drivers: one model per driver of the shop, all sharing one rig whose
// head bone the forklift turns. A model is a body (seated on the forklift,
// or standing on a stand-up truck) and a head skinned to the head bone.
//
// Meshes are registered as "Driver<n>/Body", "Driver<n>/BodyStanding" and
// "Driver<n>/Head".
#pragma once
#include <string>

#include "platform/engine/Reflection.h"
#include "platform/math/Quaternion.h"

namespace DriverModel {
void RegisterMeshes();
// The rig object "Driver" with every driver model and its appearance
// component. `path` is where the rig will sit inside its prefab ("." when
// it is the prefab's root), for the references between its parts.
Json Rig(const std::string& path, bool standing);
int Count();
// The head bone's resting rotation: the rig's head axes lie crosswise.
Quaternion HeadBoneRotation();
// Where the eyes are, relative to the rig.
Vector3 EyePosition();
}  // namespace DriverModel
