// A trigger zone on the tutorial's route: opens the tutorial dialogue of
// its id and, a second later, switches on the controls that dialogue
// teaches. Id 99 ends the tutorial.
#pragma once
#include "platform/engine/GameObject.h"


class tutorialElement : public Behaviour {
    COMPONENT(tutorialElement)
public:
    static constexpr int kEndOfRoute = 99;

    int _tutorialID = 0;
    Ref<Behaviour> _ui;  // the in-level interface, found at start

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void Enable();
};
