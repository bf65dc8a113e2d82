// The one place where the game's math meets Bullet's.
//
// The game works in a left-handed, Y-up space (X right, Z forward). Bullet's
// formulas (cross products, quaternion products, rotation matrices) are pure
// component arithmetic and hold in either handedness as long as both sides
// use the same component formulas, which ours do: a rotation of +θ about +Y
// turns +Z towards +X in our Quaternion and in Bullet's alike, and an angular
// velocity ω moves a point at r with ω × r in both. So the mapping is the
// identity on components; only rendering cares which way the axes point.
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
