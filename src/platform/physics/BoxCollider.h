/*
 * Holds a box's full edge lengths, from which the overrides derive shape and volume at a given
 * world scale.
 */
#pragma once
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
    COMPONENT(BoxCollider)
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;

private:
    Vector3 size_ = Vector3::one();
};
