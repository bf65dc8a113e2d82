// Marks the tutorial level; can open its first dialogue with the controls
// switched off (the interface does the same a second after the level starts).
// It also leads the way: the interface's arrow points at the next lesson's
// zone along the route, and once every lesson is done, at the pallet to
// deliver; from the moment the level manager points the arrow itself (the
// pallet is up and its zone is shown) the arrow is the manager's.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"

class tutorialElement;

class tutorialLevel : public Behaviour {
    COMPONENT(tutorialLevel)
public:
    // The lessons' dialogue ids in the order the route visits their zones.
    std::vector<int> _route{4, 5, 8, 10, 6};

    void Start() override;
    void Update() override;
    void EnableFirstPopup();

    // What the arrow should point at now: the first zone of the route still
    // waiting, else the first pallet not delivered; none when neither is left.
    GameObject* NextStop() const;

private:
    Ref<Behaviour> _ui;  // the in-level interface, found at start
    std::vector<Ref<tutorialElement>> _zones;
    Ref<GameObject> _pointedAt;
    bool _arrowHandedOver = false;
};
