/*
 * Creates scene objects, attaches their components and finds them by name, path or tag. Ownership
 * runs downwards through unique_ptr: each object holds its components and children, while raw
 * pointers such as transform_ and parent_ only look. The engine is told when an object is adopted,
 * a component attached or the active flag changed. The static lookups walk the engine's scenes and
 * their roots.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

GameObject* GameObject::Create(std::string name) {
    Engine& engine = Engine::Get();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    GameObject* raw = go.get();
    // Ownership passes to the engine here, so go is empty afterwards and the rest works through
    // raw.
    engine.AdoptRoot(std::move(go), engine.creationScene());
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), HookFlags::None);
    return raw;
}

// This body runs before the Object base releases the handle, so the object's own handle still
// resolves while its children and components are destroyed.
GameObject::~GameObject() {
    // Children first, then components; hooks have already run (or never
    // will: a tree discarded before it woke).
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine& engine = Engine::Get();
    if (active) {
        engine.Activate(*this);
    } else {
        engine.Deactivate(*this);
    }
}

// The owner and hook flags are set before the engine hears of the component, so
// OnComponentAttached can rely on both.
void GameObject::AttachComponent(std::unique_ptr<Component> c, HookFlags hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    Engine::Get().OnComponentAttached(*raw);
}

// Returns null for a type without a create function. The hooks come from the type record, where
// the template overload computes them from T.
Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), type.hooks);
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (!c->IsDestroying() && type.isInstance(c.get())) return c.get();
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

// For "HUD/TimerLabel" the first pass matches "HUD" and leaves "TimerLabel"; the second finds no
// slash and takes the rest. An empty path returns this object. Among siblings of one name the
// first not being destroyed is taken, without going back to try another.
GameObject* GameObject::FindChild(std::string_view relativePath) const {
    const GameObject* current = this;
    while (!relativePath.empty() && current) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part && !child->IsDestroying()) {
                next = child.get();
                break;
            }
        }
        current = next;
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

namespace {
// An inactive or dying object ends the search of its whole branch.
GameObject* FindActiveByName(GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
    if (go.name() == name) return &go;
    for (const auto& child : go.children()) {
        if (GameObject* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

template <typename F>
void VisitActive(GameObject& go, F& fn) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    fn(go);
    for (const auto& child : go.children()) VisitActive(*child, fn);
}
}  // namespace

// A bare name matches at any depth, and "/Player" counts as bare once its slash is dropped. "UI
// Root/HUD" splits at index 7: the root must be "UI Root", and FindChild gets "HUD".
GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& engine = Engine::Get();
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    for (const auto& scene : engine.scenes()) {
        for (const auto& root : scene->roots()) {
            if (slash == std::string_view::npos) {
                if (GameObject* found = FindActiveByName(*root, nameOrPath)) return found;
            } else if (root->name() == nameOrPath.substr(0, slash) && root->activeInHierarchy()) {
                GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
                // FindChild also returns inactive objects, hence this test; on failure the search
                // goes on with the next root.
                if (found && found->activeInHierarchy()) return found;
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* result = nullptr;
    auto fn = [&](GameObject& go) {
        // The walk does not stop at a match, so the test of result keeps the first one.
        if (!result && go.tag() == tag) result = &go;
    };
    for (const auto& scene : Engine::Get().scenes()) {
        for (const auto& root : scene->roots()) VisitActive(*root, fn);
    }
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto fn = [&](GameObject& go) {
        if (go.tag() == tag) out.push_back(&go);
    };
    for (const auto& scene : Engine::Get().scenes()) {
        for (const auto& root : scene->roots()) VisitActive(*root, fn);
    }
    return out;
}
