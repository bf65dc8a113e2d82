/*
 * Logs the pedal's local position and the pointer's position on each press; releases are ignored
 * and the pedal is not changed.
 */
#include "level_ui/ForwardButton.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(ForwardButton);

void ForwardButton::Reflect(TypeBuilder<ForwardButton>&) {}

namespace {
// %g keeps six significant digits, so even -1.23457e-38 fits the buffer easily.
std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
}  // namespace

void ForwardButton::OnPointerPress(bool pressed, const UIPointer& pointer) {
    if (!pressed) return;
    const Vector3 local = transform()->localPosition();
    Debug::Log("This - position = " + Num(local.x) + "," + Num(local.y));
    Debug::Log("Pressed - position = (" + Num(pointer.position.x) + ", " + Num(pointer.position.y) + ")");
}
