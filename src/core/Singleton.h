// Scene singleton: the one instance of a behaviour type, found in the loaded
// scenes or created on first use and kept across scene loads. An instance
// that goes with its scene is simply gone: the next one (the next level's
// interface) is found again. Only once the application quits does Instance
// answer nothing, so nothing is created while everything is torn down.
#pragma once
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingletonRegistry.h"

template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        RegisterReset();
        if (m_ShuttingDown) {
            Debug::LogWarning("[Singleton] Instance '" + std::string(T::TypeName) +
                              "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance) {
            m_Instance = FindInLoadedScenes();
            if (!m_Instance) {
                GameObject* go = GameObject::Create(std::string(T::TypeName) + " (Singleton)");
                m_Instance = go->AddComponent<T>();
                DontDestroyOnLoad(go);
            }
        }
        return m_Instance.get();
    }

    // The flag may be set before Instance was ever asked for (an instance
    // placed in a scene); the next run must still start with it clear.
    void OnApplicationQuit() override { SetShuttingDown(); }

private:
    static void SetShuttingDown() {
        RegisterReset();
        m_ShuttingDown = true;
    }

    static T* FindInLoadedScenes() {
        for (const auto& scene : Engine::Get().scenes()) {
            for (const auto& root : scene->roots()) {
                if (T* t = root->template GetComponentInChildren<T>(true)) {
                    if (!t->IsDestroying()) return t;
                }
            }
        }
        return nullptr;
    }

    // The shared values belong to one run; a new engine starts them afresh.
    static void RegisterReset() {
        static const bool registered = [] {
            SingletonRegistry::AddReset([] {
                m_Instance = nullptr;
                m_ShuttingDown = false;
            });
            return true;
        }();
        (void)registered;
    }

    static inline Ref<T> m_Instance;
    static inline std::mutex m_Lock;
    static inline bool m_ShuttingDown = false;
};
