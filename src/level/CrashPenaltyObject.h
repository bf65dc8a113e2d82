// The short crash marker the interface shows where a crash happened: a
// fade, a little rise and a burst, gone again after a second.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"

class CrashPenaltyObject : public Behaviour {
    COMPONENT(CrashPenaltyObject)
public:
    static constexpr const char* kBurstState = "Burst";

    Ref<TweenAlpha> _ta;
    Ref<TweenPosition> _tp;
    Ref<Animator> _ps;  // the burst: an animator restarted at its "Burst" state
    float baseDeactivateTime = 1;
    float deactivateTime = 0;
    bool _active = false;

    void Activate();
    void Deactivate();
    void Update() override;
};
