/*
 * Builds a tree of scene objects in memory and turns it into scene file JSON on request. The calls
 * that make a child return the new child, while the setters return the node itself, so a chain
 * steps down once and then describes that node. A parent owns its children through pointers, so a
 * returned node stays where it is as siblings are added. ToJson walks the tree from the top down.
 */
#include "platform/engine/SceneNode.h"

#include <cassert>

SceneNode::SceneNode(std::string name, SceneNode* parent) : name_(std::move(name)), parent_(parent) {}

SceneNode& SceneNode::Child(std::string name) {
    children_.push_back(std::make_unique<SceneNode>(std::move(name), this));
    return *children_.back();
}

SceneNode& SceneNode::PrefabChild(std::string prefab, std::string name) {
    SceneNode& child = Child(std::move(name));
    child.prefab_ = std::move(prefab);
    return child;
}

SceneNode& SceneNode::DocumentChild(Json object) {
    // The name is read before the object is moved away, so Path() also works for this child.
    SceneNode& child = Child(object.value("name", std::string("GameObject")));
    child.document_ = std::move(object);
    return child;
}

SceneNode& SceneNode::Overrides(Json overrides) {
    overrides_ = std::move(overrides);
    return *this;
}

SceneNode& SceneNode::At(float x, float y, float z) {
    position_ = {x, y, z};
    return *this;
}

SceneNode& SceneNode::Rotated(float x, float y, float z) {
    rotation_ = Vector3{x, y, z};
    return *this;
}

SceneNode& SceneNode::Scaled(float s) {
    scale_ = s;
    return *this;
}

SceneNode& SceneNode::Hidden() {
    active_ = false;
    return *this;
}

SceneNode& SceneNode::Layer(int layer) {
    layer_ = layer;
    return *this;
}

SceneNode& SceneNode::With(const std::string& type, const Json& fields) {
    for (auto& [existing, values] : components_) {
        if (existing != type) continue;
        // A later value replaces the earlier one under the same key and other keys stay: {a:1,
        // b:2} with {b:3} gives {a:1, b:3}.
        values.update(fields);
        return *this;
    }
    components_.emplace_back(type, fields);
    return *this;
}

// The reference points into the component vector, so use it before the next With, which may move
// the entries.
Json& SceneNode::Fields(const std::string& type) {
    for (auto& [existing, values] : components_) {
        if (existing == type) return values;
    }
    assert(false && "the component was not added");
    components_.emplace_back(type, Json::object());
    return components_.back().second;
}

Json SceneNode::WithPlacement(Json node) const {
    if (!active_) node["active"] = false;
    if (layer_ != 0) node["layer"] = layer_;
    if (position_ != Vector3::zero()) node["position"] = {position_.x, position_.y, position_.z};
    if (rotation_) node["rotation"] = {rotation_->x, rotation_->y, rotation_->z};
    if (scale_ != 1) node["scale"] = {scale_, scale_, scale_};
    return node;
}

std::string SceneNode::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Json SceneNode::ToJson() const {
    // Only the placement is laid over the document; its name, components and children come from
    // the document itself.
    if (!document_.is_null()) return WithPlacement(document_);
    Json node = Json::object();
    if (prefab_) node["prefab"] = *prefab_;
    if (!overrides_.is_null()) node["overrides"] = overrides_;
    node["name"] = name_;
    node = WithPlacement(node);
    if (!components_.empty()) {
        Json components = Json::array();
        for (const auto& [type, fields] : components_) {
            // A component without fields is written as its bare type name instead of an object.
            components.push_back(fields.empty() ? Json(type) : Json{{"type", type}, {"fields", fields}});
        }
        node["components"] = std::move(components);
    }
    if (!children_.empty()) {
        Json children = Json::array();
        for (const auto& child : children_) children.push_back(child->ToJson());
        node["children"] = std::move(children);
    }
    return node;
}
