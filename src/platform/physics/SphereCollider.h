#pragma once
#include "platform/physics/Collider.h"

// The radius grows with the largest axis of the world scale.
class SphereCollider final : public Collider {
    COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};
