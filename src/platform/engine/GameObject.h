// A named object of a scene: tag, layer, active flag, a Transform, the
// components it owns and the child objects it owns.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (or of the scene
    // being loaded).
    static GameObject* Create(std::string name = "New Game Object");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivation is immediate and recursive: OnDisable runs and coroutines
    // stop in the whole subtree. Activation wakes what was never awake.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c), ComputeHookFlags<T>());
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;

    // Lookups over the loaded scenes. Find takes a name or a path from a
    // scene root ("UI Root/HUD/TimerLabel") and finds only active objects.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The chain of names from the scene root ("Parent/Child").
    std::string Path() const;
    // A direct or deeper child by relative path, active or not.
    GameObject* FindChild(std::string_view relativePath) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    GameObject() = default;
    void AttachComponent(std::unique_ptr<Component> c, HookFlags hooks);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// References in data files and commands are object paths; a reference to a
// component names the object that carries it.
template <typename T>
struct ValueTraits<Ref<T>> {
    static Json ToJson(const Ref<T>& ref, RefResolver& r) {
        T* target = ref.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return r.PathOf(target);
        } else {
            return r.PathOf(target->gameObject());
        }
    }
    static Status FromJson(const Json& j, Ref<T>& out, RefResolver& r) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return MakeError("expected an object path or null, got " + j.dump());
        Result<GameObject*> go = r.Resolve(j.get<std::string>());
        if (!go.ok()) return MakeError(go.error());
        if constexpr (std::is_same_v<T, GameObject>) {
            out = *go;
        } else {
            T* c = (*go)->template GetComponent<T>();
            if (!c) {
                return MakeError("object '" + j.get<std::string>() + "' has no " + std::string(ComponentName<T>()));
            }
            out = c;
        }
        return {};
    }
    template <typename U>
    static std::string_view ComponentName() {
        const TypeInfo* info = TypeOf<U>();
        return info ? std::string_view(info->name) : std::string_view("component of the needed type");
    }
};
