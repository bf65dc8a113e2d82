// Makes a 3D object act like a button: a tap on its collider (delivered by
// MouseDownTouch) runs its bound interface operations.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UIEventDelegate.h"

class OnClickOverride : public Behaviour {
    COMPONENT(OnClickOverride)
public:
    std::vector<UIEventDelegate> onClick;

    void OnMouseDown() override;
};
