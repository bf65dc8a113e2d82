/*
 * Places a transform's children in cells by setting their local positions. Reposition gathers the
 * children, sorts them if asked, turns each index into a column and a row, and calls onReposition
 * at the end. It runs at Start and can be called at other times, also as a registered operation.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(UIGrid);

void UIGrid::Reflect(TypeBuilder<UIGrid>& t) {
    t.field("arrangement", &UIGrid::arrangement);
    t.field("sorting", &UIGrid::sorting);
    t.field("cellWidth", &UIGrid::cellWidth);
    t.field("cellHeight", &UIGrid::cellHeight);
    t.field("maxPerLine", &UIGrid::maxPerLine);
    t.field("hideInactive", &UIGrid::hideInactive);
    t.field("repositionNow", &UIGrid::repositionNow);
    t.op("Reposition", &UIGrid::Reposition);
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Reposition() {
    // Cleared first, so a new request made by onReposition is not lost.
    repositionNow = false;
    std::vector<Transform*> cells;
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform* child = transform()->GetChild(i);
        // A skipped child takes no cell and keeps its old position; the ones after it close the
        // gap.
        if (!hideInactive || child->gameObject()->activeSelf()) cells.push_back(child);
    }
    auto byName = [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); };
    auto byX = [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; };
    // Descending, because y grows upwards while rows go down: the topmost child comes first.
    auto byY = [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; };
    if (sorting == Sorting::Alphabetic) std::stable_sort(cells.begin(), cells.end(), byName);
    if (sorting == Sorting::Horizontal) std::stable_sort(cells.begin(), cells.end(), byX);
    if (sorting == Sorting::Vertical) std::stable_sort(cells.begin(), cells.end(), byY);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int index = static_cast<int>(i);
        int along = index, across = 0;
        if (maxPerLine > 0) {
            // With maxPerLine 3, index 7 gives along 1 and across 2: column 1, row 2 when
            // Horizontal, column 2, row 1 when Vertical.
            along = index % maxPerLine;
            across = index / maxPerLine;
        }
        const int column = arrangement == Arrangement::Horizontal ? along : across;
        const int row = arrangement == Arrangement::Horizontal ? across : along;
        const float z = cells[i]->localPosition().z;
        cells[i]->SetLocalPosition({cellWidth * static_cast<float>(column), -cellHeight * static_cast<float>(row), z});
    }
    if (onReposition) onReposition();
}
