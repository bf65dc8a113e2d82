#pragma once
#include "platform/physics/Collider.h"

// A capsule along local X (direction 0), Y (1) or Z (2); height is the whole
// length including both caps and is never less than the diameter.
class CapsuleCollider final : public Collider {
    COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    // Radius and whole height at a world scale.
    void Scaled(Vector3 scale, float& radius, float& height) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};
