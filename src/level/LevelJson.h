// Small builders for the scene documents the level compiler writes.
#pragma once
#include <string>

#include "platform/engine/Reflection.h"
#include "platform/math/Vector.h"

namespace LevelJson {
inline Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// A yaw of 90 writes "rotation" as [0, 90, 0]; a yaw of 0 writes no key at all, so whoever reads
// the document has to take a missing rotation as none.
inline Json Object(std::string name, Vector3 position, float yaw = 0) {
    Json o = {{"name", std::move(name)}, {"position", Vec(position)}};
    if (yaw != 0) o["rotation"] = Json::array({0, yaw, 0});
    return o;
}

inline Json Instance(std::string prefab, std::string name, Vector3 position, float yaw = 0) {
    Json o = Object(std::move(name), position, yaw);
    o["prefab"] = std::move(prefab);
    return o;
}

// Empty fields leave the "fields" key out, so a component without settings is written as its type
// alone.
inline Json Component(std::string type, Json fields = Json::object()) {
    Json c = {{"type", std::move(type)}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

// An override of one component's fields on an object inside a prefab instance.
inline Json Override(std::string path, std::string component, Json fields) {
    return {{"path", std::move(path)}, {"component", std::move(component)}, {"fields", std::move(fields)}};
}

// Changes the instance in place. The array is created on first use, so an instance without
// overrides has no such key, and later calls append in order without merging entries for the same
// path.
inline void AddOverride(Json& instance, Json override) {
    if (!instance.contains("overrides")) instance["overrides"] = Json::array();
    instance["overrides"].push_back(std::move(override));
}

inline void AddChild(Json& parent, Json child) {
    if (!parent.contains("children")) parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
}
}  // namespace LevelJson
