// One of the six pins of the bowling level: counts once as a delivery when
// it has been knocked more than 5 cm from where it stood.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector.h"

class Rigidbody;

class BowlingPin : public Behaviour {
    COMPONENT(BowlingPin)
public:
    static constexpr float kCountingDistance = 0.05f;

    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    bool _stopped = false;
    Ref<Rigidbody> _rb;
    Vector3 _initialPosition;

    void Start() override;
    void Update() override;
};
