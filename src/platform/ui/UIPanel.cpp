/*
 * Registers the panel component and exposes its alpha, depth and clipping settings to reflection.
 */
#include "platform/ui/UIPanel.h"

REGISTER_COMPONENT(UIPanel);

void UIPanel::Reflect(TypeBuilder<UIPanel>& t) {
    t.field("alpha", &UIPanel::alpha);
    t.field("depth", &UIPanel::depth);
    t.field("clipping", &UIPanel::clipping);
    t.field("clipRegion", &UIPanel::clipRegion);
}
