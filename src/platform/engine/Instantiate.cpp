/*
 * Creates copies of objects and instances of prefabs by passing the work to SceneLoader, then
 * optionally placing the result. The pose is set only after the parent has been handed to the
 * loader.
 */
#include "platform/engine/Instantiate.h"

#include "platform/engine/SceneLoader.h"

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return SceneLoader::Clone(original, parent);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* copy = SceneLoader::Clone(original, parent);
    // A null copy is returned as it is, without touching its transform.
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

Result<GameObject*> InstantiatePrefab(std::string_view name, Transform* parent) {
    return SceneLoader::InstantiatePrefab(name, parent);
}

Result<GameObject*> InstantiatePrefab(std::string_view name, Vector3 position, Quaternion rotation,
                                      Transform* parent) {
    Result<GameObject*> go = SceneLoader::InstantiatePrefab(name, parent);
    if (go.ok()) (*go)->transform()->SetPositionAndRotation(position, rotation);
    return go;
}
