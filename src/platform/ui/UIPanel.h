// Groups the widgets below it: their alpha, their draw order (panels draw in
// ascending depth, and within a panel widgets by their own depth) and an
// optional clipping rectangle that cuts off what lies outside it.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Geometry.h"

class UIPanel : public Behaviour {
    COMPONENT(UIPanel)
public:
    enum class Clipping { None = 0, Clip = 1 };

    float alpha = 1;
    int depth = 0;
    Clipping clipping = Clipping::None;
    Rect clipRegion;  // local space of the panel's object; x, y the bottom-left corner
};
