// A powered roller bed: pushes every pallet lying on it with a fixed
// world-space force while the pallet is slower than the limit.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

class TransmissionRoller : public Behaviour {
    COMPONENT(TransmissionRoller)
public:
    Vector3 _forceToApply;
    float _maxSpeed = 1;  // compared with the squared speed
    std::vector<Ref<GameObject>> currentCollisions;

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    static GameObject* PalletBodyOf(const Collision& collision);
};
