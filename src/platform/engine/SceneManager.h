// Scene loading by name. Loads requested during a frame are applied at the
// start of the next one (a load requested while a scene is being loaded, for
// example by an object's Awake, is applied right after it, before any Start).
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Result.h"

class Scene;
class GameObject;
class Object;

enum class LoadSceneMode { Single, Additive };

namespace SceneManager {
// Requests a load; Single unloads every scene except the objects kept
// across loads. An unknown or broken scene is logged and changes nothing.
void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
void UnloadScene(std::string_view name);
Scene* GetActiveScene();
bool SetActiveScene(Scene* scene);
int sceneCount();
Scene* GetSceneAt(int index);
Scene* GetSceneByName(std::string_view name);
// True when a scene of that name is loaded or its load has been requested.
bool IsLoadedOrLoading(std::string_view name);
}  // namespace SceneManager

// Keeps a root object (and everything below it) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Destruction happens at the end of the frame (after `delaySeconds` of
// scaled time when given); hooks stop at once.
void Destroy(Object* object, float delaySeconds = 0.0f);
