#pragma once
#include <vector>

#include "platform/physics/Collider.h"

// The convex hull of a set of points in local space.
class MeshCollider final : public Collider {
    COMPONENT(MeshCollider)
public:
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    std::vector<Vector3> points_;
};
