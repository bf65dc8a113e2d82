// Marks the tutorial level; can open its first dialogue with the controls
// switched off (the interface does the same a second after the level starts).
#pragma once
#include "platform/engine/GameObject.h"

class tutorialLevel : public Behaviour {
    COMPONENT(tutorialLevel)
public:
    void EnableFirstPopup();
};
