/*
 * Builds a Bullet convex hull from a list of local points and works out the volume that hull
 * encloses. New points enter through SetPoints, which marks the shape dirty. Both CreateShape and
 * Volume start from the same scaled coordinates, so the shape and its volume describe the same
 * hull.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

#include "platform/physics/BulletMath.h"

REGISTER_COMPONENT(MeshCollider);

namespace {
// Hulls grow by their margin; keep it small so the hull stays where the points are.
constexpr btScalar kHullMargin = 0.005f;

// Packs the points as x, y, z triples with the scale multiplied in, so the hull itself needs no
// scaling: (1, 2, 3) at scale (2, 1, 1) becomes 2, 2, 3.
std::vector<btScalar> ScaledCoordinates(const std::vector<Vector3>& points, Vector3 scale) {
    std::vector<btScalar> xyz;
    xyz.reserve(points.size() * 3);
    for (Vector3 p : points) {
        xyz.push_back(p.x * scale.x);
        xyz.push_back(p.y * scale.y);
        xyz.push_back(p.z * scale.z);
    }
    return xyz;
}
}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>();
    // Goes through the setter, so points written by reflection mark the shape dirty too.
    t.property("points", &MeshCollider::points, &MeshCollider::SetPoints);
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    if (points_.empty()) return nullptr;
    std::vector<btScalar> xyz = ScaledCoordinates(points_, scale);
    // Bullet copies the points, so the local buffer may go when this returns. The stride is three
    // scalars because the triples are tightly packed.
    auto shape = std::make_unique<btConvexHullShape>(xyz.data(), static_cast<int>(points_.size()), 3 * sizeof(btScalar));
    shape->setMargin(kHullMargin);
    shape->optimizeConvexHull();
    return shape;
}

// Exact hull volume: the faces of the hull fanned into tetrahedra from a point inside.
float MeshCollider::Volume(Vector3 scale) const {
    // Fewer than four points cannot enclose a volume; the check on the hull's vertices below
    // catches duplicates that reduce to fewer.
    if (points_.size() < 4) return 0;
    std::vector<btScalar> xyz = ScaledCoordinates(points_, scale);
    btConvexHullComputer hull;
    hull.compute(xyz.data(), 3 * sizeof(btScalar), static_cast<int>(points_.size()), 0, 0);
    if (hull.vertices.size() < 4) return 0;
    btVector3 inside(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) inside += hull.vertices[i];
    // The average of a convex hull's vertices cannot lie outside it, so the tetrahedra fill the
    // hull without overlapping.
    inside /= static_cast<btScalar>(hull.vertices.size());
    btScalar volume = 0;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        btVector3 a = hull.vertices[first->getSourceVertex()];
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        // A face v0 v1 v2 v3 gives the triangles (v0, v1, v2) and (v0, v2, v3), and the walk stops
        // at the edge leading back to v0. For a unit cube that makes 12 tetrahedra of 1/12 each, 1
        // in total.
        while (edge->getTargetVertex() != first->getSourceVertex()) {
            btVector3 b = hull.vertices[edge->getSourceVertex()];
            btVector3 c = hull.vertices[edge->getTargetVertex()];
            volume += std::fabs((a - inside).dot((b - inside).cross(c - inside))) / 6.0f;
            edge = edge->getNextEdgeOfFace();
        }
    }
    return static_cast<float>(volume);
}
