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
#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (S().shuttingDown) {
            Debug::LogWarning("[Singleton] Instance '" + std::string(T::TypeName) +
                              "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        Ref<T>& instance = S().instance;
        if (!instance) {
            instance = FindInLoadedScenes();
            if (!instance) {
                GameObject* go = GameObject::Create(std::string(T::TypeName) + " (Singleton)");
                instance = go->AddComponent<T>();
                DontDestroyOnLoad(go);
            }
        }
        return instance.get();
    }

    void OnApplicationQuit() override { S().shuttingDown = true; }

private:
    // The instance and the flag belong to one run; a new engine starts them afresh.
    struct State {
        Ref<T> instance;
        bool shuttingDown = false;
    };
    static State& S() { return EngineContext::Get<State>(); }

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

    static inline std::mutex m_Lock;
};
