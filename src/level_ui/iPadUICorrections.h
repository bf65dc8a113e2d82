// Tablet layout: the interface root fits the screen height, or on screens
// narrower than 3:2 the width, and the menu's three customization display
// objects move to where they fit that shape.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class iPadUICorrections : public Behaviour {
    COMPONENT(iPadUICorrections)
public:
    Ref<GameObject> _driverCustomizationObject;
    Ref<GameObject> _forkliftCustomizationObject;
    Ref<GameObject> _othersCustomizationObject;

    void Awake() override;
};
