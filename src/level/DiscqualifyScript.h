// A zone that fails a rodeo run when the forklift drives into it.
#pragma once
#include "platform/engine/GameObject.h"


class DiscqualifyScript : public Behaviour {
    COMPONENT(DiscqualifyScript)
public:
    Ref<Behaviour> _uiManager;  // the in-level interface, found at start
    bool _fired = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
