// Small helpers shared by the menu's behaviours for the objects they switch.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace MenuObjects {
// Shows or hides an object that may be missing from the scene.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
inline bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
// Child `index` of an object, or null.
GameObject* Child(const GameObject* parent, int index);
// Shows or hides child `index` of an object that has it.
void SetChildShown(const GameObject* parent, int index, bool shown);
bool IsChildShown(const GameObject* parent, int index);
}  // namespace MenuObjects
