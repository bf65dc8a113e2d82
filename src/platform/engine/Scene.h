// A loaded scene: a name and the root objects it owns, in order.
#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A copied list, so a caller can go on iterating while roots are added or removed; roots()
    // refers to the live vector.
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    // These classes alone can change the root list and the loaded flag; everyone else gets const
    // access.
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false;
};
