/*
 * Looks up a behaviour by object and type name and invokes one of its registered operations
 * through reflection. Object arguments travel as JSON strings made from their handles, and the
 * resolver that wrote them is passed along to turn them back into objects.
 */
#include "level/NamedCall.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace {
// Names objects by their handle, so any live object can be an argument.
class HandleResolver final : public RefResolver {
public:
    Result<GameObject*> Resolve(const std::string& path) override {
        ObjectHandle h;
        if (std::sscanf(path.c_str(), "$%u:%u", &h.index, &h.generation) == 2) {
            // The cast also yields null when the handle belongs to something other than a
            // GameObject, which then ends in the error below.
            if (auto* go = dynamic_cast<GameObject*>(Object::FromHandle(h))) return go;
        }
        return MakeError("no object " + path);
    }
    std::string PathOf(const GameObject* object) override {
        if (!object) return "";
        ObjectHandle h = object->handle();
        return "$" + std::to_string(h.index) + ":" + std::to_string(h.generation);
    }
};
}  // namespace

Behaviour* NamedCall::Find(std::string_view objectName, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    GameObject* go = GameObject::Find(objectName);
    if (!type || !go) return nullptr;
    return dynamic_cast<Behaviour*>(go->GetComponent(*type));
}

bool NamedCall::Call(Behaviour& target, std::string_view operation, const std::vector<GameObject*>& arguments) {
    const TypeInfo* type = TypeRegistry::Of(target);
    const OpInfo* op = type ? type->FindOp(operation) : nullptr;
    if (!op) {
        Debug::LogWarning(std::string(type ? type->name : "?") + " has no operation " + std::string(operation));
        return false;
    }
    HandleResolver resolver;
    Json args = Json::array();
    for (GameObject* a : arguments) args.push_back(a ? Json(resolver.PathOf(a)) : Json(nullptr));
    // A single argument is passed bare, such as "$12:3"; none or several go as an array, with null
    // for a missing object.
    Result<Json> result = op->call(&target, arguments.size() == 1 ? args[0] : args, resolver);
    if (!result.ok()) Debug::LogWarning(result.error());
    return result.ok();
}
