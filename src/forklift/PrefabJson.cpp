/*
 * Assembles prefab descriptions as JSON objects. Node starts an object, AddComponent and AddChild
 * append to it in place and return the same object for chaining, and the other helpers build
 * ready-made parts from these.
 */
#include "forklift/PrefabJson.h"

namespace PrefabJson {
Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

Json Node(const std::string& name, Vector3 position, Vector3 rotation) {
    Json o = {{"name", name}};
    // A zero position or rotation is left out, so a reader has to take a missing key as zero.
    if (position.sqrMagnitude() > 0) o["position"] = Vec(position);
    if (rotation.sqrMagnitude() > 0) o["rotation"] = Vec(rotation);
    return o;
}

Json& AddComponent(Json& object, const std::string& type, Json fields, bool enabled) {
    Json component = {{"type", type}};
    if (!fields.is_null()) component["fields"] = std::move(fields);
    if (!enabled) component["enabled"] = false;
    // The first component creates the list: indexing a missing key inserts null, and push_back
    // turns null into an array.
    object["components"].push_back(std::move(component));
    return object;
}

Json& AddChild(Json& object, Json child) {
    object["children"].push_back(std::move(child));
    return object;
}

Json MeshObject(const std::string& name, const std::string& mesh, const Json& material, Vector3 position,
                Vector3 rotation) {
    Json o = Node(name, position, rotation);
    AddComponent(o, "MeshFilter", {{"mesh", mesh}});
    AddComponent(o, "MeshRenderer", {{"material", material}});
    return o;
}

Json BoxCollider(Vector3 size, Vector3 center) {
    Json fields = {{"size", Vec(size)}};
    if (center.sqrMagnitude() > 0) fields["center"] = Vec(center);
    return {{"type", "BoxCollider"}, {"fields", fields}};
}

Json Paths(const std::vector<std::string>& paths) {
    // Starting from an explicit array makes an empty input come out as [] rather than null.
    Json list = Json::array();
    for (const std::string& p : paths) list.push_back(p);
    return list;
}
}  // namespace PrefabJson
