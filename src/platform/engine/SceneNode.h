// One object of a scene document while code writes it: a name, its place in
// the tree (so references can name its path), its placement, whether it
// starts active, its components with their fields, and its children.
// Turned into the scene file's JSON (docs/architecture.md, "Scenes and
// prefabs") at the end. The interface and the menu scenes are written with
// it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/math/Vector.h"

class SceneNode {
public:
    explicit SceneNode(std::string name, SceneNode* parent = nullptr);
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // A new child at the end of this node's children.
    SceneNode& Child(std::string name);
    // A child made from a prefab.
    SceneNode& PrefabChild(std::string prefab, std::string name);
    // A child written elsewhere as a scene file object (named in it).
    SceneNode& DocumentChild(Json object);

    SceneNode& At(float x, float y, float z = 0);
    SceneNode& Rotated(float x, float y, float z);
    SceneNode& Scaled(float s);
    // Starts inactive.
    SceneNode& Hidden();
    SceneNode& Layer(int layer);
    // Changes to a prefab instance's objects (the scene file's "overrides").
    SceneNode& Overrides(Json overrides);
    // Adds a component with its fields, or merges the fields into the one
    // of that type added before (an object holds one of each type).
    SceneNode& With(const std::string& type, const Json& fields = Json::object());
    // The fields of a component added before.
    Json& Fields(const std::string& type);

    const std::string& name() const { return name_; }
    SceneNode* parent() const { return parent_; }
    Vector3 position() const { return position_; }
    // "UI Root/Home/Play": the chain of names from the scene root.
    std::string Path() const;
    SceneNode& ChildAt(size_t index) const { return *children_.at(index); }
    size_t childCount() const { return children_.size(); }

    Json ToJson() const;

private:
    // The position, rotation, scale, layer and active flag set here, on a node.
    Json WithPlacement(Json node) const;

    std::string name_;
    SceneNode* parent_;
    std::optional<std::string> prefab_;
    Json document_;
    Json overrides_;
    Vector3 position_;
    std::optional<Vector3> rotation_;
    float scale_ = 1;
    bool active_ = true;
    int layer_ = 0;
    std::vector<std::pair<std::string, Json>> components_;
    std::vector<std::unique_ptr<SceneNode>> children_;
};
