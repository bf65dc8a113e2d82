/*
 * Free functions over the one Engine instance: loads, unloads and destruction are handed on as
 * requests, while the queries read the engine's scenes. Counting and indexing both pass over the
 * scene named DontDestroyOnLoad, so the indices below sceneCount() are those GetSceneAt can find.
 */
#include "platform/engine/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace SceneManager {
void LoadScene(std::string_view name, LoadSceneMode mode) { Engine::Get().RequestLoad(name, mode); }
void UnloadScene(std::string_view name) { Engine::Get().RequestUnload(name); }
Scene* GetActiveScene() { return Engine::Get().activeScene(); }
bool SetActiveScene(Scene* scene) { return Engine::Get().SetActiveScene(scene); }

int sceneCount() {
    int n = 0;
    for (const auto& s : Engine::Get().scenes()) {
        if (s.get() != Engine::Get().FindScene("DontDestroyOnLoad") && s->name() != "DontDestroyOnLoad") ++n;
    }
    return n;
}

Scene* GetSceneAt(int index) {
    for (const auto& s : Engine::Get().scenes()) {
        if (s->name() == "DontDestroyOnLoad") continue;
        // Counts down on scenes that were not skipped: with A, DontDestroyOnLoad, B, index 1 gives
        // B. An index past the end gives null.
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

Scene* GetSceneByName(std::string_view name) { return Engine::Get().FindScene(name); }
bool IsLoadedOrLoading(std::string_view name) { return Engine::Get().IsLoadedOrLoading(name); }
}  // namespace SceneManager

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child stands for its whole tree here: the topmost ancestor is what moves.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    if (root != object) Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects; keeping its root");
    Engine& engine = Engine::Get();
    engine.MoveToScene(root, engine.dontDestroyOnLoadScene());
}

void Destroy(Object* object, float delaySeconds) {
    if (object) Engine::Get().MarkForDestroy(*object, delaySeconds);
}
