// One object of the menu scene while the scene is being written in code: a
// name, a place in the tree (so references can name its path), its
// position and its components, turned into the scene file's JSON at the end.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/math/Vector.h"

class MenuNode {
public:
    explicit MenuNode(std::string name, MenuNode* parent = nullptr);
    MenuNode(const MenuNode&) = delete;
    MenuNode& operator=(const MenuNode&) = delete;

    // A new child at the end of this node's children.
    MenuNode& Add(std::string name);
    // A child made from a prefab.
    MenuNode& AddPrefab(std::string prefab, std::string name);
    // A child written elsewhere as a scene file object (named in it).
    MenuNode& AddDocument(Json object);

    MenuNode& At(float x, float y, float z = 0);
    MenuNode& Rotated(float x, float y, float z);
    MenuNode& Scaled(float s);
    MenuNode& Inactive();
    MenuNode& Layer(int layer);
    // Changes to a prefab instance's objects (the scene file's "overrides").
    MenuNode& Overrides(Json overrides);
    // Adds a component with its fields; the same type may be added once.
    MenuNode& With(const std::string& type, Json fields = Json::object());
    // The fields of a component added before.
    Json& Fields(const std::string& type);

    const std::string& name() const { return name_; }
    MenuNode* parent() const { return parent_; }
    Vector3 position() const { return position_; }
    // "UI Root/Home/Play": the chain of names from the scene root.
    std::string Path() const;
    MenuNode& ChildAt(size_t index) const { return *children_.at(index); }
    size_t childCount() const { return children_.size(); }

    Json ToJson() const;

private:
    // The position, rotation, scale, layer and active flag set here, on a node.
    Json WithPlacement(Json node) const;

    std::string name_;
    MenuNode* parent_;
    std::optional<std::string> prefab_;
    Json document_;
    Json overrides_;
    Vector3 position_;
    std::optional<Vector3> rotation_;
    float scale_ = 1;
    bool active_ = true;
    int layer_ = 0;
    std::vector<std::pair<std::string, Json>> components_;
    std::vector<std::unique_ptr<MenuNode>> children_;
};
