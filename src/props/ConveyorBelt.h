// A conveyor belt: pulls the pallets inside its trigger towards their next
// belt point (its children, in order), turns them along the way if asked,
// and scrolls its belt texture.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"

class ConveyorBelt : public Behaviour {
    COMPONENT(ConveyorBelt)
public:
    static constexpr float kPointReachedSqr = 0.6f;

    float _Acceleration = 1;
    float _MaxSpeed = 1;  // compared with the squared speed
    float _RotateSpeed = 90;
    bool _rotateObjects = false;
    float visualSpeedScalar = 1;
    std::vector<Ref<MeshRenderer>> _beltRenderers;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The point an object heads for; advances its helper past the points it
    // is already close to.
    Transform* NextPoint(GameObject& object);
    const std::vector<Ref<GameObject>>& collisions() const { return currentCollisions; }

private:
    void Entries(Collider& other, std::vector<GameObject*>& out) const;

    std::vector<Ref<Transform>> _movePoints;
    float currentScroll = 0;
    std::vector<Ref<GameObject>> currentCollisions;
};
