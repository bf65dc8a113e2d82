// The scene's sun: a directional light along its object's forward, with the
// ambient light of the scene. The first active light is used.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

class Light : public Behaviour {
    COMPONENT(Light)
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 0.9f;
    bool shadows = true;
    float shadowStrength = 0.6f;
    Color ambientSky{0.62f, 0.66f, 0.74f, 1};
    Color ambientGround{0.42f, 0.4f, 0.38f, 1};

    static Light* Sun();
    void OnEnable() override;
    void OnDisable() override;
};
