/*
 * Writes the wheel's input, angle and held state into one label each frame, and leaves the label
 * as it is while either reference is unset.
 */
#include "level_ui/DebugInfo.h"

#include <cstdio>

#include "level_ui/SteeringWheel.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(DebugInfo);

void DebugInfo::Reflect(TypeBuilder<DebugInfo>& t) {
    t.field("debugLabel", &DebugInfo::debugLabel);
    t.field("_sW", &DebugInfo::_sW);
}

void DebugInfo::Update() {
    if (!debugLabel || !_sW) return;
    char input[32];
    // %g drops trailing zeros, so 0.5 prints as 0.5, not 0.500000.
    std::snprintf(input, sizeof input, "%g", static_cast<double>(_sW->GetInput()));
    debugLabel->text = std::string("Input value: ") + input + " Angle value: " + std::to_string(_sW->GetAngle()) +
                       " Pressed: " + (_sW->isPressed() ? "True" : "False");
}
