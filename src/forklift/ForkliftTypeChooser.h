// A level holds one prepared forklift per type; this shows the one the
// player drives (the profile's current forklift type) and hides the others,
// before any of them wakes, so only that forklift enters the interface.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

class ForkliftTypeChooser : public Behaviour {
    COMPONENT(ForkliftTypeChooser)
public:
    std::vector<Ref<GameObject>> _forkliftTypes;

    void Awake() override;
};
