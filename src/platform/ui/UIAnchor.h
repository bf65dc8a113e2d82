// Keeps its widget's edges at fixed offsets (virtual pixels) from the edges
// of a target: another widget, the screen (no target), or a 3D object seen
// through the game camera (its screen point stands for all four edges, so
// offsets -200, -200, 200, 200 make a 400 x 400 square around it). Applied
// every frame after LateUpdate, so it follows a moving target.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Matrix4x4.h"

class UIAnchor : public Behaviour {
    COMPONENT(UIAnchor)
public:
    Ref<GameObject> target;  // null: the screen
    float leftOffset = 0, bottomOffset = 0, rightOffset = 0, topOffset = 0;

    // Anchors `widgetObject` (adding the component when missing) and places it now.
    static UIAnchor* Set(GameObject& widgetObject, GameObject* target, float left, float bottom, float right,
                         float top);

    // The target's rectangle in screen pixels; false when it cannot be seen
    // (a 3D object behind the camera, or no camera to see it).
    bool TargetPixels(Rect& out) const;
    void Apply(const Matrix4x4& rootToPixels, float pixelsPerUnit);
    // Whether the last Apply found its target on screen.
    bool targetVisible() const { return targetVisible_; }

private:
    bool targetVisible_ = false;
};
