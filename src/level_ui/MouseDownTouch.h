// Lets 3D objects be tapped: every touch that begins this frame (the mouse
// button counts as one) casts a ray from the main camera through the touch
// point, and the object hit gets the press notification (OnMouseDown) on
// each of its behaviours. Touches that land on the interface stay there.
#pragma once
#include "platform/engine/Component.h"

class MouseDownTouch : public Behaviour {
    COMPONENT(MouseDownTouch)
public:
    float maxDistance = 1000;

    void Update() override;
    // The object a press at a screen point would reach, or null.
    static GameObject* ObjectAt(Vector2 screenPoint, float maxDistance);
};
