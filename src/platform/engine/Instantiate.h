// Creating objects from templates: copies of existing objects (every
// reflected field is copied; references inside the copied tree point into
// the copy) and instances of prefab files.
#pragma once
#include <string_view>

#include "platform/core/Result.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
Result<GameObject*> InstantiatePrefab(std::string_view name, Transform* parent = nullptr);
Result<GameObject*> InstantiatePrefab(std::string_view name, Vector3 position, Quaternion rotation,
                                      Transform* parent = nullptr);

// Copies the object of a component and returns the copy's matching component.
template <typename T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*original.gameObject(), parent);
    if (!copy) return nullptr;
    // The same position among same-typed components of the same object path.
    auto originals = original.gameObject()->template GetComponents<T>();
    auto copies = copy->template GetComponents<T>();
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == &original) return copies[i];
    }
    return copies.empty() ? nullptr : copies.front();
}
