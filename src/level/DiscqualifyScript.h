// A zone that fails a rodeo run when the forklift drives into it.
#pragma once
#include "platform/engine/GameObject.h"

class UIManager;

class DiscqualifyScript : public Behaviour {
    COMPONENT(DiscqualifyScript)
public:
    Ref<UIManager> _uiManager;
    bool _fired = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
