// Shorthands for registering the in-level interface's fields and operations
// under their own names; included only by the interface's .cpp files.
#pragma once
#include "level_ui/UIManager.h"

#define FIELD(name) t.field(#name, &UIManager::name)
#define OP(name) t.op(#name, &UIManager::name)
// A field whose storage an area of the interface owns, under the same name.
#define AREA_FIELD(area, name)                                   \
    t.property(                                                  \
        #name, [](const UIManager& ui) { return ui.area.name; }, \
        [](UIManager& ui, const auto& value) { ui.area.name = value; })
