// Components and behaviours: the base of every engine and game class that
// sits on a game object.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    HookFlags hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    HookFlags hooks_ = HookFlags::None;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, called by the engine (see docs/architecture.md for the
    // order). Overrides must stay public so the registry can see them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // A press on the object's collider (the mouse or a touch, through the
    // main camera).
    virtual void OnMouseDown() {}

    // Step-wise sequences owned by this behaviour; they stop when it is
    // destroyed or its object is deactivated (not when it is disabled).
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Named delayed calls: `name` is an operation registered for this type.
    // They run in scaled time and keep running while the object is inactive.
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class Engine;
    friend class GameObject;
    void RefreshRunnable();

    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool runnable_ = false;  // Update and friends may run now
    bool listed_ = false;    // in the engine's update lists
};

// Registration. In the class body write COMPONENT(Type) (it declares the
// reflection hook); in the .cpp write REGISTER_COMPONENT(Type) at namespace
// scope and define `void Type::Reflect(TypeBuilder<Type>& t)`.
template <typename T>
HookFlags ComputeHookFlags() {
    HookFlags f = HookFlags::None;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) f = f | HookFlags::Update;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            f = f | HookFlags::FixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            f = f | HookFlags::LateUpdate;
    }
    return f;
}

template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <typename T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        info->hooks = ComputeHookFlags<T>();
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> builder(*info);
            T::Reflect(builder);
        }
        TypeRegistry::Add(std::move(info));
    }
};

#define COMPONENT(Type)                                   \
public:                                                   \
    static constexpr const char* TypeName = #Type;        \
    static void Reflect(TypeBuilder<Type>& t);            \
    friend struct ComponentRegistrar<Type>;

#define FL_CONCAT_INNER(a, b) a##b
#define FL_CONCAT(a, b) FL_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT(Type) \
    static const ComponentRegistrar<Type> FL_CONCAT(registrar_, __COUNTER__)(#Type)
