// Scenes and prefabs from data files (JSON with comments), loaded in two
// phases: every object and component is created first, then fields are set
// and references resolved by path, then the caller wakes the tree in
// hierarchy order. See docs/architecture.md, "Scene files".
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/engine/Reflection.h"

class GameObject;
class Scene;
class Transform;

struct SceneSource {
    Json doc;
    std::string origin;  // where it came from, for error messages
};

// Where scene and prefab documents come from: providers registered by the
// game (for example the level builder) are asked first, then the files
// assets/scenes/<name>.scene.json and assets/prefabs/<name>.prefab.json.
using SourceProvider = std::function<std::optional<Result<SceneSource>>(std::string_view name)>;

namespace SceneLibrary {
void AddProvider(SourceProvider provider);
Result<SceneSource> Load(std::string_view name);
bool Exists(std::string_view name);
// Names of the scene files in the asset folders.
std::vector<std::string> ListFiles();
}  // namespace SceneLibrary

namespace PrefabLibrary {
void AddProvider(SourceProvider provider);
Result<SceneSource> Load(std::string_view name);
void ClearCache();
}  // namespace PrefabLibrary

// Parses JSON text with comments; syntax errors name origin:line:column.
Result<Json> ParseJsonText(std::string_view text, const std::string& origin);
Result<SceneSource> LoadJsonFile(const std::string& path);

namespace SceneLoader {
// Builds every object of the document into the scene. Wake-up is the
// caller's; nothing of the scene is kept when it fails.
Status Build(const SceneSource& source, Scene& scene);
// A prefab instance, awake, at the root of the creation scene or under parent.
Result<GameObject*> InstantiatePrefab(std::string_view name, Transform* parent = nullptr);
// A copy of an object tree with every reflected field; references inside the
// tree point into the copy, references outside keep their targets.
GameObject* Clone(const GameObject& original, Transform* parent);
// The data-file form of an object tree.
Json Serialize(const GameObject& root);
}  // namespace SceneLoader
