// Placing MeshBuilder shapes by centre and orientation, and round shapes
// between two points: the vocabulary the forklift and driver models are
// written in.
#pragma once
#include "platform/render/MeshBuilder.h"

namespace MeshShapes {
void Box(MeshBuilder& b, Vector3 size, Vector3 center, Vector3 euler = {});
void BevelBox(MeshBuilder& b, Vector3 size, float bevel, Vector3 center, Vector3 euler = {});
// A cylinder whose axis runs from `from` to `to`.
void Cylinder(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments = 12);
void Capsule(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments = 10);
void Sphere(MeshBuilder& b, Vector3 center, float radius, int segments = 12, int rings = 8, Vector3 scale = {1, 1, 1});
void Cone(MeshBuilder& b, Vector3 base, Vector3 tip, float radius, int segments = 12);
void Torus(MeshBuilder& b, Vector3 center, Vector3 euler, float major, float minor, int majorSegments = 20);
}  // namespace MeshShapes
