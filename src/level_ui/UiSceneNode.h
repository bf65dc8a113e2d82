// One object of the interface scene while it is written in code: a name,
// its place in the tree (so references can name its path), a position,
// whether it starts shown, and its components with their fields. Turned
// into the scene file's JSON at the end.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/math/Vector.h"

class UiSceneNode {
public:
    explicit UiSceneNode(std::string name, UiSceneNode* parent = nullptr);
    UiSceneNode(const UiSceneNode&) = delete;
    UiSceneNode& operator=(const UiSceneNode&) = delete;

    UiSceneNode& Child(std::string name);
    UiSceneNode& At(float x, float y, float z = 0);
    UiSceneNode& Hidden();
    // Adds a component, or merges the fields into one added before.
    UiSceneNode& With(const std::string& type, const Json& fields = Json::object());

    // "UI Root/HUD/Timer".
    std::string Path() const;
    const std::string& name() const { return name_; }
    Vector3 position() const { return position_; }
    Json ToJson() const;

private:
    std::string name_;
    UiSceneNode* parent_;
    Vector3 position_;
    bool active_ = true;
    std::vector<std::pair<std::string, Json>> components_;
    std::vector<std::unique_ptr<UiSceneNode>> children_;
};
