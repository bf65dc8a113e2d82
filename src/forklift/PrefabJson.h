// Small helpers that write scene-file objects for prefabs made in code.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/math/Vector.h"

namespace PrefabJson {
// An object with a name and a local position and rotation (Euler degrees).
Json Node(const std::string& name, Vector3 position = {}, Vector3 rotation = {});
Json Vec(Vector3 v);
// Appends a component (with fields when given) and returns the object.
Json& AddComponent(Json& object, const std::string& type, Json fields = Json(), bool enabled = true);
Json& AddChild(Json& object, Json child);
// A child that draws a registered mesh with a material.
Json MeshObject(const std::string& name, const std::string& mesh, const Json& material, Vector3 position = {},
                Vector3 rotation = {});
Json BoxCollider(Vector3 size, Vector3 center = {});
// A list of object paths as a reference-list field.
Json Paths(const std::vector<std::string>& paths);
}  // namespace PrefabJson
