// Starts the analytics service when its scene starts, so that its automatic
// reporting runs. The game sends no events of its own.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class InitializeUGS : public Behaviour {
    COMPONENT(InitializeUGS)
public:
    std::string environment = "production";

    void Start() override;
};
