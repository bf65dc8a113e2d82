// Lays its active children out in cells, row by row (or column by column),
// starting at its own origin and growing right and down.
#pragma once
#include <functional>

#include "platform/engine/Component.h"

class Transform;

class UIGrid : public Behaviour {
    COMPONENT(UIGrid)
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3 };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line
    bool hideInactive = true;
    bool repositionNow = false;  // set to re-lay the children before the next drawing

    std::function<void()> onReposition;

    void Start() override;
    // Places the children now.
    void Reposition();
};
