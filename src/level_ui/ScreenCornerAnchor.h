// Keeps an interface object at an edge or a corner of the screen, whatever
// its shape: phones show more width, tablets more height of the same
// virtual layout. `side` picks the edge on each axis (-1 left or bottom,
// 0 centre, 1 right or top); `offset` moves inwards from there.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

class ScreenCornerAnchor : public Behaviour {
    COMPONENT(ScreenCornerAnchor)
public:
    Vector2 side;
    Vector2 offset;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    // Local position for a screen of `virtualSize` virtual pixels.
    Vector3 PositionFor(Vector2 virtualSize) const;

private:
    void Place();
};
