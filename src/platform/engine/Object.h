// Base of everything that lives in a scene (game objects and components).
// Every object owns a slot in the engine's handle table; weak references
// (Ref<T>) name the slot and its generation, so they read null once the
// object is gone.
#pragma once
#include <cstdint>
#include <string>

struct ObjectHandle {
    uint32_t index = 0;  // 0 is never used: a default handle is empty
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // Unique for the run; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }
    // True once Destroy was called on it (or on an owner); its hooks no
    // longer run and it disappears at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Resolves a handle; null when the slot was freed or reused.
    static Object* FromHandle(ObjectHandle h);

protected:
    friend class Engine;
    friend class GameObject;
    bool destroying_ = false;

private:
    ObjectHandle handle_;
    uint64_t instanceId_;
};
