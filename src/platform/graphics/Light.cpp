/*
 * Keeps the enabled lights in order of enabling, and Sun() returns the front one, so a later light
 * takes over when those before it are disabled. OnDisable must remove the raw pointer.
 */
#include "platform/graphics/Light.h"

#include <vector>

REGISTER_COMPONENT(Light);

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength);
    t.field("ambientSky", &Light::ambientSky);
    t.field("ambientGround", &Light::ambientGround);
}

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

Light* Light::Sun() { return Lights().empty() ? nullptr : Lights().front(); }
