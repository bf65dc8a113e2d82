// The top of an interface tree. Its children are laid out in virtual pixels
// around the screen's centre: the root scales so that `manualHeight` units
// fill the screen's height, and on screens narrower than
// `fitWidthBelowAspect` (3:2) so that the width of such a screen fits
// instead, which keeps a phone layout whole on a tablet.
#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

class UIRoot : public Behaviour {
    COMPONENT(UIRoot)
public:
    float manualHeight = 1080;
    float manualWidth = 1620;         // the width kept whole when fitting the width
    bool fitHeight = true;
    bool fitWidth = false;
    float fitWidthBelowAspect = 1.5f;  // 0: never switch on its own
    int depth = 0;                     // roots draw in ascending depth

    // Screen pixels per virtual pixel for a screen of that size.
    float PixelsPerUnit(int screenWidth, int screenHeight) const;
    float PixelsPerUnit() const;
    // The screen's size in virtual pixels.
    Vector2 VirtualSize() const;
    bool FitsWidth(int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;
};
