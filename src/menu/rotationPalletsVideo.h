// A flip-book of its child objects: every `_timeOut` seconds it shows the
// next child alone, from the first one, and wraps after the last.
#pragma once
#include "platform/engine/Component.h"

class rotationPalletsVideo : public Behaviour {
    COMPONENT(rotationPalletsVideo)
public:
    float _timeOut = 1;
    int _current = 0;

    void Awake() override;
    void Update() override;

private:
    float _timeLeft = 0;
};
