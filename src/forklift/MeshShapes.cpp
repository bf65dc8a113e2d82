/*
 * Turns centre-and-rotation or point-to-point descriptions into a builder transform followed by
 * one primitive. Each helper sets the transform before it adds its shape, because the shape is
 * placed by the transform in force, and leaves it set afterwards. Shapes between two points sit at
 * the midpoint with their Y axis turned along the segment, so the two points must differ to give a
 * direction.
 */
#include "forklift/MeshShapes.h"

#include <algorithm>

namespace MeshShapes {
namespace {
void Place(MeshBuilder& b, Vector3 center, Quaternion rotation, Vector3 scale = Vector3::one()) {
    b.SetTransform(Matrix4x4::TRS(center, rotation, scale));
}

// Rotation that turns +Y onto the direction from `from` to `to`.
Quaternion AlongSegment(Vector3 from, Vector3 to) { return Quaternion::FromToRotation(Vector3::up(), to - from); }
}  // namespace

void Box(MeshBuilder& b, Vector3 size, Vector3 center, Vector3 euler) {
    Place(b, center, Quaternion::Euler(euler));
    b.AddBox(size);
}

void BevelBox(MeshBuilder& b, Vector3 size, float bevel, Vector3 center, Vector3 euler) {
    Place(b, center, Quaternion::Euler(euler));
    b.AddBevelledBox(size, bevel);
}

void Cylinder(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments) {
    Place(b, (from + to) * 0.5f, AlongSegment(from, to));
    b.AddCylinder(radius, (to - from).magnitude(), segments);
}

void Capsule(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments) {
    Place(b, (from + to) * 0.5f, AlongSegment(from, to));
    // The height includes both round caps, so the end points are the cap centres: points 1 apart
    // with radius 0.1 give 1.2. Rings are half the segments but at least 4, so 10 segments give 5
    // and 6 give 4.
    b.AddCapsule(radius, (to - from).magnitude() + 2 * radius, segments, std::max(4, segments / 2));
}

void Sphere(MeshBuilder& b, Vector3 center, float radius, int segments, int rings, Vector3 scale) {
    Place(b, center, Quaternion::identity(), scale);
    b.AddSphere(radius, segments, rings);
}

void Cone(MeshBuilder& b, Vector3 base, Vector3 tip, float radius, int segments) {
    const float height = (tip - base).magnitude();
    Place(b, base + (tip - base) * 0.5f, AlongSegment(base, tip));
    b.AddCone(radius, height, segments);
}

void Torus(MeshBuilder& b, Vector3 center, Vector3 euler, float major, float minor, int majorSegments) {
    Place(b, center, Quaternion::Euler(euler));
    b.AddTorus(major, minor, majorSegments, 8);
}
}  // namespace MeshShapes
