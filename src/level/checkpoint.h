// A gate of the checkpoint training: passed in order, it counts once and
// only while it is the one to pass.
#pragma once
#include "platform/engine/GameObject.h"

class LevelManager;

class checkpoint : public Behaviour {
    COMPONENT(checkpoint)
public:
    Ref<GameObject> _ActiveState;
    Ref<GameObject> _CollectedState;
    bool _fired = false;
    Ref<LevelManager> _lm;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void ActivateThisCheckpoint();
    void CollectCheckpoint();
    void HideCheckpointTotally();
};
