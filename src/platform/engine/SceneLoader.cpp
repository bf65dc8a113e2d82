/*
 * Turns scene and prefab JSON into live objects, and objects back into JSON for saving and
 * copying. A Builder creates the whole tree first and only queues component fields;
 * SetPendingFields writes them afterwards, so a reference may name an object that comes later in
 * the file. Build does this for a scene, while InstantiatePrefab and Clone go through
 * BuildDetached, which wakes the new tree once its fields are set. Each queued entry carries the
 * resolver that reads its paths: by scene, by prefab instance or by position in a copy. Loaded
 * prefab documents stay cached until ClearCache.
 */
#include "platform/engine/SceneLoader.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace {
// Ends the recursion for a prefab that contains itself, directly or through others. Sixteen levels
// of nesting build; the next is refused.
constexpr int kMaxPrefabDepth = 16;

// A static inside a function exists from its first use, so a provider can be added during static
// initialisation in any file, whatever the order.
std::vector<SourceProvider>& SceneProviders() {
    static std::vector<SourceProvider> providers;
    return providers;
}
std::vector<SourceProvider>& PrefabProviders() {
    static std::vector<SourceProvider> providers;
    return providers;
}
// std::less<> lets the cache be searched with a string_view without building a std::string.
std::map<std::string, SceneSource, std::less<>>& PrefabCache() {
    static std::map<std::string, SceneSource, std::less<>> cache;
    return cache;
}

// Asks the providers in the order they were added and takes the first answer; files are tried only
// when none has one. A provider can thus replace a file of the same name.
Result<SceneSource> LoadFrom(std::vector<SourceProvider>& providers, std::string_view folder,
                             std::string_view suffix, std::string_view kind, std::string_view name) {
    for (const SourceProvider& p : providers) {
        if (auto r = p(name)) return std::move(*r);
    }
    // Checked after the providers, so they may serve names such as "a/b" that the file lookup
    // refuses. Files are looked up by a plain name directly under the folder.
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos) {
        return MakeError("'" + std::string(name) + "' is not a valid " + std::string(kind) + " name");
    }
    // For example "scenes" + "/" + "Harbour" + ".scene.json".
    std::string relative = std::string(folder) + "/" + std::string(name) + std::string(suffix);
    std::optional<std::string> path = Assets::Find(relative);
    if (!path) return MakeError("no " + std::string(kind) + " named '" + std::string(name) + "' (" + relative + ")");
    return LoadJsonFile(*path);
}

// Resolves paths from the roots of one scene (scene files).
class SceneResolver final : public RefResolver {
public:
    explicit SceneResolver(Scene& scene) : scene_(scene) {}
    Result<GameObject*> Resolve(const std::string& path) override {
        std::string_view p = path;
        if (p.starts_with('/')) p.remove_prefix(1);
        // "World/Door/Handle" splits into the root name "World" and the rest "Door/Handle".
        // Without a slash the position is npos, and substr then takes the whole path as the root
        // name.
        size_t slash = p.find('/');
        std::string_view rootName = p.substr(0, slash);
        // Root names need not be unique. When a root has the right name but lacks the rest of the
        // path, the search goes on to the next one.
        for (const auto& root : scene_.roots()) {
            if (root->name() != rootName) continue;
            GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(p.substr(slash + 1));
            if (found) return found;
        }
        // Objects of other loaded scenes may be named too.
        for (const auto& scene : Engine::Get().scenes()) {
            for (const auto& root : scene->roots()) {
                if (root->name() != rootName) continue;
                GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(p.substr(slash + 1));
                if (found) return found;
            }
        }
        return MakeError("no object at path '" + path + "'");
    }
    std::string PathOf(const GameObject* object) override { return object ? object->Path() : ""; }

private:
    Scene& scene_;
};

// Resolves paths relative to the root of a prefab instance ("" or "." is
// the root itself).
class PrefabResolver final : public RefResolver {
public:
    // Null while the prefab's tree is being built, and set by BuildPrefabInstance when it is
    // complete. Fields are only queued until then, so nothing needs it earlier.
    GameObject* root = nullptr;
    Result<GameObject*> Resolve(const std::string& path) override {
        if (!root) return MakeError("prefab root not built yet");
        if (path.empty() || path == ".") return root;
        std::string_view p = path;
        if (p.starts_with("./")) p.remove_prefix(2);
        if (GameObject* found = root->FindChild(p)) return found;
        return MakeError("no object at path '" + path + "' inside the prefab");
    }
    std::string PathOf(const GameObject* object) override { return object ? object->Path() : ""; }
};

// Inside a copied tree, objects are named by child indices from the copy's
// root ("#" is the root, "#0/2" the third child of its first child); objects
// outside the tree by their handle ("$12:3").
class CloneResolver final : public RefResolver {
public:
    // PathOf measures from sourceRoot while the original is being written, and Resolve walks from
    // newRoot while the copy is being filled. That is how a reference inside the original comes to
    // point at its counterpart in the copy.
    const GameObject* sourceRoot = nullptr;
    GameObject* newRoot = nullptr;

    std::string PathOf(const GameObject* object) override {
        if (!object) return "";
        std::vector<int> indices;
        // Climbs from the object to the source root, noting its index at each level. The deepest
        // index comes first, so the path is put together in reverse: 2 then 0 becomes "#0/2".
        for (const GameObject* g = object; g; g = g->parent()) {
            if (g == sourceRoot) {
                std::string path = "#";
                for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
                    path += (path.size() > 1 ? "/" : "") + std::to_string(*it);
                }
                return path;
            }
            // The top was reached without meeting the source root, so the object lies outside the
            // copied tree. The indices gathered so far are dropped and the handle is used.
            if (!g->parent()) break;
            const auto& siblings = g->parent()->children();
            for (size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i].get() == g) indices.push_back(static_cast<int>(i));
            }
        }
        ObjectHandle h = object->handle();
        return "$" + std::to_string(h.index) + ":" + std::to_string(h.generation);
    }

    Result<GameObject*> Resolve(const std::string& path) override {
        if (path.starts_with("$")) {
            ObjectHandle h;
            if (std::sscanf(path.c_str(), "$%u:%u", &h.index, &h.generation) == 2) {
                // The cast also rejects a handle that leads to some other kind of Object.
                if (auto* go = dynamic_cast<GameObject*>(Object::FromHandle(h))) return go;
            }
            return MakeError("referenced object is gone: '" + path + "'");
        }
        // The second test covers a path resolved before BuildDetached has passed the new root to
        // its callback.
        if (!path.starts_with("#") || !newRoot) return MakeError("bad copy reference '" + path + "'");
        GameObject* current = newRoot;
        size_t pos = 1;
        // For "#0/2" the first pass reads "0" and stops at the slash; the second skips the slash,
        // reads "2", finds no further slash and ends. A bare "#" never enters the loop and gives
        // the root.
        while (pos < path.size()) {
            if (path[pos] == '/') ++pos;
            size_t end = path.find('/', pos);
            int index = std::stoi(path.substr(pos, end - pos));
            if (index < 0 || index >= static_cast<int>(current->children().size())) {
                return MakeError("bad copy reference '" + path + "'");
            }
            current = current->children()[static_cast<size_t>(index)].get();
            pos = end == std::string::npos ? path.size() : end;
        }
        return current;
    }
};

// The fields of one component, kept back until the tree is complete.
struct PendingFields {
    // A Ref and not a raw pointer, because the component may be destroyed before its turn comes;
    // SetPendingFields then skips the entry.
    Ref<Component> component;
    // A copy, since the JSON it comes from may be a local of the build step, such as the trimmed
    // instance keys of a prefab.
    Json fields;
    // Not owned. It belongs to Builder::resolvers or to the function that started the build, and
    // must live until SetPendingFields has run.
    RefResolver* resolver;
    std::string place;
};

// The state of one build. Create one for each scene, prefab or copy, build the objects, then call
// SetPendingFields once.
struct Builder {
    // Names the document being read, for messages. It changes to the prefab's own while a prefab
    // body is being built.
    std::string origin;
    Scene* scene = nullptr;
    std::vector<PendingFields> pending;
    // Keeps prefab resolvers alive for the queued fields that point to them. Each is held by
    // unique_ptr so that its address stays the same as the vector grows.
    std::vector<std::unique_ptr<RefResolver>> resolvers;
    int prefabDepth = 0;

    // Gives messages of the form "origin: /objects/0/tag: expected a string", the place being the
    // path of keys and indices within the document.
    Status Fail(const std::string& place, const std::string& message) const {
        return MakeError(origin + ": " + (place.empty() ? "" : place + ": ") + message);
    }

    GameObject* NewObject(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // Serves new objects, the instance keys of a prefab and overrides alike. A key that is absent
    // leaves the object as it is, so a prefab's values stay unless named again, while components
    // and children are added to those already there.
    Status ApplyObjectKeys(GameObject& go, const Json& node, const std::string& place, RefResolver& resolver,
                           bool allowStructure) {
        static const std::set<std::string> keys = {"name",  "tag",        "layer",    "active",   "position",
                                                   "rotation", "scale",   "components", "children", "prefab",
                                                   "overrides", "comment"};
        static const std::set<std::string> overrideKeys = {"path",     "name",  "tag",        "layer",
                                                           "active",   "position", "rotation", "scale",
                                                           "components", "comment", "component", "index",
                                                           "fields",   "children"};
        if (!node.is_object()) return Fail(place, "expected an object");
        // All keys are checked before the first is applied, so a misspelt one is reported with the
        // object still unchanged.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const auto& allowed = allowStructure ? keys : overrideKeys;
            if (!allowed.count(it.key())) return Fail(place, "unknown key '" + it.key() + "'");
        }
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) return Fail(place + "/name", "expected a string");
            go.SetName(it->get<std::string>());
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) return Fail(place + "/tag", "expected a string");
            go.SetTag(it->get<std::string>());
        }
        if (auto it = node.find("layer"); it != node.end()) {
            // Layers select bits of 32-bit culling masks.
            if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) {
                return Fail(place + "/layer", "expected an integer from 0 to 31");
            }
            go.SetLayer(it->get<int>());
        }
        Transform& t = *go.transform();
        // The conversions take a resolver, but vectors and rotations hold no references. This one
        // fills the parameter.
        NullResolverForMath math;
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 v;
            if (Status s = ValueTraits<Vector3>::FromJson(*it, v, math); !s.ok()) return Fail(place + "/position", s.error());
            t.SetLocalPosition(v);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion q;
            if (Status s = ValueTraits<Quaternion>::FromJson(*it, q, math); !s.ok())
                return Fail(place + "/rotation", s.error());
            t.SetLocalRotation(q);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 v;
            // A single number scales evenly: 2 becomes (2, 2, 2). It is read here directly, so it
            // needs its own test for finiteness.
            if (it->is_number()) {
                const float f = it->get<float>();
                if (!std::isfinite(f)) return Fail(place + "/scale", "expected a finite number, got " + it->dump());
                v = {f, f, f};
            } else if (Status s = ValueTraits<Vector3>::FromJson(*it, v, math); !s.ok()) {
                return Fail(place + "/scale", s.error());
            }
            t.SetLocalScale(v);
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) return Fail(place + "/components", "expected an array");
            for (size_t i = 0; i < it->size(); ++i) {
                Status s = AddComponent(go, (*it)[i], place + "/components/" + std::to_string(i), resolver);
                if (!s.ok()) return s;
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) return Fail(place + "/children", "expected an array");
            for (size_t i = 0; i < it->size(); ++i) {
                Result<GameObject*> child = BuildObject((*it)[i], &go, place + "/children/" + std::to_string(i), resolver);
                // The child's message already carries origin and place, so it is passed on without
                // another Fail.
                if (!child.ok()) return MakeError(child.error());
            }
        }
        // Comes after components and children, so the object's whole subtree exists when its state
        // changes.
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return Fail(place + "/active", "expected true or false");
            go.SetActive(it->get<bool>());
        }
        return {};
    }

    struct NullResolverForMath final : RefResolver {
        Result<GameObject*> Resolve(const std::string& path) override { return MakeError("unexpected reference " + path); }
        std::string PathOf(const GameObject*) override { return ""; }
    };

    // Accepts a bare type name or an object with "type", "fields" and "enabled". The component is
    // created here, but its fields are only queued.
    Status AddComponent(GameObject& go, const Json& node, const std::string& place, RefResolver& resolver) {
        std::string typeName;
        const Json* fields = nullptr;
        bool enabled = true;
        if (node.is_string()) {
            typeName = node.get<std::string>();
        } else if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled" && it.key() != "comment") {
                    return Fail(place, "unknown key '" + it.key() + "'");
                }
            }
            auto t = node.find("type");
            if (t == node.end() || !t->is_string()) return Fail(place, "a component needs a \"type\"");
            typeName = t->get<std::string>();
            if (auto f = node.find("fields"); f != node.end()) {
                if (!f->is_object()) return Fail(place + "/fields", "expected an object");
                fields = &*f;
            }
            if (auto e = node.find("enabled"); e != node.end()) {
                if (!e->is_boolean()) return Fail(place + "/enabled", "expected true or false");
                enabled = e->get<bool>();
            }
        } else {
            return Fail(place, "expected a component type name or object");
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return Fail(place, "unknown component '" + typeName + "'");
        // An object has its Transform from the start, and a second must not be added.
        // SerializeObject leaves it out of the component list for the same reason.
        if (typeName == "Transform") return Fail(place, "the Transform is set by position, rotation and scale");
        if (!type->create) return Fail(place, "component '" + typeName + "' is abstract");
        Component* c = go.AddComponent(*type);
        if (!enabled) {
            // Only a Behaviour can be switched off; on any other component the key changes
            // nothing.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(false);
        }
        if (fields) pending.push_back({Ref<Component>(c), *fields, &resolver, place + "/fields"});
        return {};
    }

    // Changes one object inside a finished prefab instance. Its references are read with the
    // resolver of the file that places the prefab, not with the prefab's own.
    Status ApplyOverride(GameObject& root, const Json& node, const std::string& place, RefResolver& sceneResolver) {
        if (!node.is_object()) return Fail(place, "expected an object");
        const auto pathIt = node.find("path");
        if (pathIt != node.end() && !pathIt->is_string()) return Fail(place + "/path", "expected a string");
        const std::string path = pathIt != node.end() ? pathIt->get<std::string>() : "";
        GameObject* target = path.empty() || path == "." ? &root : root.FindChild(path);
        if (!target) return Fail(place + "/path", "no object '" + path + "' inside the prefab instance");
        if (auto it = node.find("fields"); it != node.end()) {
            auto typeIt = node.find("component");
            if (typeIt == node.end() || !typeIt->is_string()) return Fail(place, "\"fields\" need a \"component\"");
            const TypeInfo* type = TypeRegistry::Find(typeIt->get<std::string>());
            if (!type) return Fail(place + "/component", "unknown component '" + typeIt->get<std::string>() + "'");
            const auto indexIt = node.find("index");
            if (indexIt != node.end() && !indexIt->is_number_integer()) return Fail(place + "/index", "expected an integer");
            int64_t index = indexIt != node.end() ? indexIt->get<int64_t>() : 0;
            Component* c = nullptr;
            // The index counts only components of the wanted type, derived types included, because
            // the decrement is skipped for the rest. With index 1 the first match tests 1 and
            // leaves 0, and the second matches. A negative or too large index finds none and is
            // reported below.
            for (const auto& comp : target->components()) {
                if (type->isInstance(comp.get()) && index-- == 0) c = comp.get();
            }
            if (!c) return Fail(place, "object '" + path + "' has no " + type->name);
            if (!it->is_object()) return Fail(place + "/fields", "expected an object");
            // Queued after the prefab's own fields, and the queue is worked through in order, so
            // the override is written last and wins.
            pending.push_back({Ref<Component>(c), *it, &sceneResolver, place + "/fields"});
        }
        // What remains once the selecting keys are gone is ordinary object data, such as a name, a
        // position or further components.
        Json rest = node;
        for (const char* k : {"path", "component", "index", "fields"}) rest.erase(k);
        return ApplyObjectKeys(*target, rest, place, sceneResolver, false);
    }

    Result<GameObject*> BuildObject(const Json& node, GameObject* parent, const std::string& place,
                                    RefResolver& resolver) {
        if (!node.is_object()) return MakeError(Fail(place, "expected an object").error());
        if (auto p = node.find("prefab"); p != node.end()) return BuildPrefabInstance(node, parent, place, resolver);
        // A name of the wrong type is reported by ApplyObjectKeys, with its place.
        const auto nameIt = node.find("name");
        const bool named = nameIt != node.end() && nameIt->is_string();
        // An object without a usable name is called "GameObject" for the time being.
        GameObject* go = NewObject(named ? nameIt->get<std::string>() : "GameObject", parent);
        Status s = ApplyObjectKeys(*go, node, place, resolver, true);
        if (!s.ok()) return MakeError(s.error());
        return go;
    }

    // Expects "prefab" to be present, as BuildObject has checked: indexing a const JSON object
    // with a missing key is undefined. It builds the prefab's tree, then applies the instance
    // keys, then the overrides in list order, so the later step wins where two set the same value.
    Result<GameObject*> BuildPrefabInstance(const Json& node, GameObject* parent, const std::string& place,
                                            RefResolver& outerResolver) {
        const Json& prefabName = node["prefab"];
        if (!prefabName.is_string()) return MakeError(Fail(place + "/prefab", "expected a prefab name").error());
        if (prefabDepth >= kMaxPrefabDepth) {
            return MakeError(Fail(place, "prefabs nest too deeply (a prefab that contains itself?)").error());
        }
        Result<SceneSource> source = PrefabLibrary::Load(prefabName.get<std::string>());
        if (!source.ok()) return MakeError(Fail(place + "/prefab", source.error()).error());

        // Each instance gets its own resolver, so that two instances of one prefab find their own
        // objects and not each other's.
        auto resolver = std::make_unique<PrefabResolver>();
        PrefabResolver* prefabResolver = resolver.get();
        resolvers.push_back(std::move(resolver));
        std::string savedOrigin = origin;
        origin = source->origin;
        ++prefabDepth;
        // The place starts empty because it now counts from the top of the prefab's document.
        // Origin and depth are put back before the result is looked at, so the error below names
        // the outer file first and then the prefab's own message.
        Result<GameObject*> root = BuildObject(source->doc, parent, "", *prefabResolver);
        --prefabDepth;
        origin = savedOrigin;
        if (!root.ok()) return MakeError(Fail(place, root.error()).error());
        prefabResolver->root = *root;

        Json instanceKeys = node;
        instanceKeys.erase("prefab");
        Json overrides = instanceKeys.contains("overrides") ? instanceKeys["overrides"] : Json::array();
        instanceKeys.erase("overrides");
        if (!overrides.is_array()) return MakeError(Fail(place + "/overrides", "expected an array").error());
        Status s = ApplyObjectKeys(**root, instanceKeys, place, outerResolver, true);
        if (!s.ok()) return MakeError(s.error());
        for (size_t i = 0; i < overrides.size(); ++i) {
            s = ApplyOverride(**root, overrides[i], place + "/overrides/" + std::to_string(i), outerResolver);
            if (!s.ok()) return MakeError(s.error());
        }
        return *root;
    }

    // The second half of a build. It stops at the first error, and fields written before that keep
    // their new values.
    Status SetPendingFields() {
        for (const PendingFields& p : pending) {
            Component* c = p.component.get();
            if (!c) continue;
            const TypeInfo* type = TypeRegistry::Of(*c);
            if (!type) return Fail(p.place, "component type is not registered");
            for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
                // The lookup includes base types, so a file can set inherited fields under the
                // derived type's name.
                const FieldInfo* field = type->FindField(it.key());
                if (!field) return Fail(p.place, "'" + type->name + "' has no field '" + it.key() + "'");
                Status s = field->set(c, it.value(), *p.resolver);
                if (!s.ok()) return Fail(p.place + "/" + it.key(), s.error());
            }
        }
        return {};
    }
};

// Writes the same keys that ApplyObjectKeys reads, so the result can be built again. References
// are written as whatever text the given resolver makes of them.
Json SerializeObject(const GameObject& go, RefResolver& resolver) {
    Json node = Json::object();
    node["name"] = go.name();
    // Absent keys are left untouched on reading, so leaving out these values relies on a new
    // object being untagged, on layer 0 and active.
    if (go.tag() != "Untagged") node["tag"] = go.tag();
    if (go.layer() != 0) node["layer"] = go.layer();
    if (!go.activeSelf()) node["active"] = false;
    const Transform& t = *go.transform();
    node["position"] = ValueTraits<Vector3>::ToJson(t.localPosition(), resolver);
    Quaternion q = t.localRotation();
    // Written as four numbers and not through ValueTraits, which would go by way of Euler angles.
    // The reader knows a quaternion by its four elements.
    node["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    node["scale"] = ValueTraits<Vector3>::ToJson(t.localScale(), resolver);
    Json components = Json::array();
    for (const auto& c : go.components()) {
        if (c.get() == go.transform() || c->IsDestroying()) continue;
        const TypeInfo* type = TypeRegistry::Of(*c);
        // A type without a registration has no name to be created by, so the component is left
        // out.
        if (!type) continue;
        Json comp = {{"type", type->name}};
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) comp["enabled"] = false;
        Json fields = Json::object();
        for (const FieldInfo* f : type->AllFields()) {
            // Writing a read-only field back would return an error and make the whole copy fail.
            if (!f->readOnly) fields[f->name] = f->get(c.get(), resolver);
        }
        if (!fields.empty()) comp["fields"] = std::move(fields);
        components.push_back(std::move(comp));
    }
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : go.children()) {
        if (!child->IsDestroying()) children.push_back(SerializeObject(*child, resolver));
    }
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// Builds a tree outside scene loading. The order matters: objects, then onRoot, then fields, then
// waking, so components wake with their fields and references already set.
Result<GameObject*> BuildDetached(Builder& b, const Json& node, Transform* parent, RefResolver& resolver,
                                  std::function<void(GameObject*)> onRoot) {
    Engine& engine = Engine::Get();
    Result<GameObject*> root = MakeError("not built");
    {
        // Lives only to the end of this block, so it is gone by the time WakeTree is called.
        Engine::SuppressWake quiet;
        root = b.BuildObject(node, parent ? parent->gameObject() : nullptr, "", resolver);
        if (root.ok()) {
            // Must run before the fields are set: Clone passes the new root to its resolver here,
            // and "#" paths cannot be resolved without it.
            if (onRoot) onRoot(*root);
            Status s = b.SetPendingFields();
            if (!s.ok()) {
                // A tree with only some of its fields set is not handed out; it is destroyed and
                // the error returned.
                Destroy(*root);
                return MakeError(s.error());
            }
        }
    }
    if (!root.ok()) return root;
    engine.WakeTree(**root);
    return root;
}
}  // namespace

Result<Json> ParseJsonText(std::string_view text, const std::string& origin) {
    return ParseJson(text, origin, JsonComments::Allowed);
}

Result<SceneSource> LoadJsonFile(const std::string& path) {
    std::string origin = Assets::DisplayPath(path);
    Result<std::string> text = ReadTextFile(path);
    if (!text.ok()) return MakeError(text.error());
    Result<Json> doc = ParseJsonText(*text, origin);
    if (!doc.ok()) return MakeError(doc.error());
    return SceneSource{std::move(*doc), origin};
}

namespace SceneLibrary {
void AddProvider(SourceProvider provider) { SceneProviders().push_back(std::move(provider)); }
Result<SceneSource> Load(std::string_view name) {
    return LoadFrom(SceneProviders(), "scenes", ".scene.json", "scene", name);
}
// Says that a source can be found, not that it will load: a file is neither read nor parsed.
// Providers are called in full and their result is dropped.
bool Exists(std::string_view name) {
    for (const SourceProvider& p : SceneProviders()) {
        if (p(name)) return true;
    }
    return Assets::Find("scenes/" + std::string(name) + ".scene.json").has_value();
}
// Lists scenes that are files; those of providers are not included. "scenes/Harbour.scene.json" is
// cut to "Harbour". Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the
// whole name.
std::vector<std::string> ListFiles() {
    std::vector<std::string> names;
    for (const std::string& file : Assets::List("scenes", ".scene.json")) {
        std::string stem = file.substr(file.rfind('/') + 1);
        names.push_back(stem.substr(0, stem.size() - std::string(".scene.json").size()));
    }
    return names;
}
}  // namespace SceneLibrary

namespace PrefabLibrary {
void AddProvider(SourceProvider provider) { PrefabProviders().push_back(std::move(provider)); }
// Only successes are cached, so a prefab that failed is tried again next time. Once a name is
// cached, neither its file nor the providers are asked again until ClearCache.
Result<SceneSource> Load(std::string_view name) {
    auto& cache = PrefabCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Result<SceneSource> source = LoadFrom(PrefabProviders(), "prefabs", ".prefab.json", "prefab", name);
    if (source.ok()) cache.emplace(std::string(name), *source);
    return source;
}
void ClearCache() { PrefabCache().clear(); }
}  // namespace PrefabLibrary

namespace SceneLoader {
// Builds all root objects before setting any field, so objects can refer to each other in either
// direction. Unlike BuildDetached it does not call WakeTree.
Status Build(const SceneSource& source, Scene& scene) {
    Builder b;
    b.origin = source.origin;
    b.scene = &scene;
    const Json& doc = source.doc;
    if (!doc.is_object()) return b.Fail("", "a scene file holds an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment" && it.key() != "name") {
            return b.Fail("", "unknown key '" + it.key() + "'");
        }
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return b.Fail("/objects", "expected an array of objects");
    // A local is enough, since the queued fields that point to it are written before this function
    // returns.
    SceneResolver resolver(scene);
    for (size_t i = 0; i < objects->size(); ++i) {
        Result<GameObject*> go = b.BuildObject((*objects)[i], nullptr, "/objects/" + std::to_string(i), resolver);
        if (!go.ok()) return MakeError(go.error());
    }
    return b.SetPendingFields();
}

Result<GameObject*> InstantiatePrefab(std::string_view name, Transform* parent) {
    Builder b;
    b.origin = "instantiate";
    // Wraps the name as a scene file would write it, so code and data build prefabs along the same
    // path.
    Json node = {{"prefab", std::string(name)}};
    // BuildObject needs an outer resolver, but the node has no keys besides "prefab", so nothing
    // is queued with this one.
    PrefabResolver unused;
    return BuildDetached(b, node, parent, unused, nullptr);
}

// Copies by writing the original to JSON and building that again, so only registered, writable
// fields carry over. The original is fully written before the copy exists, so the copy cannot
// appear in its own source. On failure the error is logged and null returned.
GameObject* Clone(const GameObject& original, Transform* parent) {
    CloneResolver resolver;
    resolver.sourceRoot = &original;
    Json node = SerializeObject(original, resolver);
    Builder b;
    b.origin = "copy of '" + original.name() + "'";
    Result<GameObject*> copy =
        BuildDetached(b, node, parent, resolver, [&](GameObject* root) { resolver.newRoot = root; });
    if (!copy.ok()) {
        Debug::LogError(copy.error());
        return nullptr;
    }
    return *copy;
}

// References inside the tree come out as "#" paths and those to outside objects as handles, as in
// a copy.
Json Serialize(const GameObject& root) {
    CloneResolver resolver;
    resolver.sourceRoot = &root;
    return SerializeObject(root, resolver);
}
}  // namespace SceneLoader
