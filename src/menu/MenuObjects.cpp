/*
 * Looks up children by index and switches them, treating a missing parent or child as nothing to
 * do, or as not shown.
 */
#include "menu/MenuObjects.h"

#include "platform/engine/Transform.h"

namespace MenuObjects {
GameObject* Child(const GameObject* parent, int index) {
    // Valid indexes run from 0 to childCount() - 1; the null test must come first, as the count is
    // read through parent.
    if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

void SetChildShown(const GameObject* parent, int index, bool shown) {
    if (GameObject* child = Child(parent, index)) child->SetActive(shown);
}

bool IsChildShown(const GameObject* parent, int index) {
    const GameObject* child = Child(parent, index);
    return child && child->activeSelf();
}
}  // namespace MenuObjects
