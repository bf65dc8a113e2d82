/*
 * Builds a tree of named scene objects through chained calls and writes it out as nested JSON.
 * Child returns the new node while the other setters return the same one, so a chain moves down a
 * level only at Child.
 */
#include "level_ui/UiSceneNode.h"

UiSceneNode::UiSceneNode(std::string name, UiSceneNode* parent) : name_(std::move(name)), parent_(parent) {}

UiSceneNode& UiSceneNode::Child(std::string name) {
    // Each child has its own heap allocation, so references handed out earlier survive when the
    // vector grows.
    children_.push_back(std::make_unique<UiSceneNode>(std::move(name), this));
    return *children_.back();
}

UiSceneNode& UiSceneNode::At(float x, float y, float z) {
    position_ = {x, y, z};
    return *this;
}

UiSceneNode& UiSceneNode::Hidden() {
    active_ = false;
    return *this;
}

UiSceneNode& UiSceneNode::With(const std::string& type, const Json& fields) {
    for (auto& [existing, values] : components_) {
        if (existing != type) continue;
        // On a shared key the later value wins; the other keys stay.
        values.update(fields);
        return *this;
    }
    components_.emplace_back(type, fields);
    return *this;
}

std::string UiSceneNode::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Json UiSceneNode::ToJson() const {
    Json node = {{"name", name_}};
    if (!active_) node["active"] = false;
    if (position_ != Vector3::zero()) node["position"] = {position_.x, position_.y, position_.z};
    Json components = Json::array();
    for (const auto& [type, fields] : components_) {
        // A component without fields is written as its bare type name.
        components.push_back(fields.empty() ? Json(type) : Json{{"type", type}, {"fields", fields}});
    }
    if (!components.empty()) node["components"] = components;
    Json children = Json::array();
    for (const auto& child : children_) children.push_back(child->ToJson());
    if (!children.empty()) node["children"] = children;
    return node;
}
