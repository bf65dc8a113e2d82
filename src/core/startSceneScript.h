// The start scene's only job: hand over to the main menu once the first
// frame has been drawn.
#pragma once
#include "platform/engine/Component.h"

class startSceneScript : public Behaviour {
    COMPONENT(startSceneScript)
public:
    void Start() override;

private:
    Coroutine LoadMenuAtEndOfFrame();
};
