/*
 * Builds a tree of scene objects in memory and writes it out as JSON. Each parent owns its
 * children, and each child keeps a plain pointer back, which Path() climbs. The setters return the
 * node itself, so calls can be chained, while the Add methods return the new child. Nothing
 * reaches JSON until ToJson() walks down the tree, so nodes can be changed in any order before
 * that.
 */
#include "menu/MenuNode.h"

#include <cassert>

MenuNode::MenuNode(std::string name, MenuNode* parent) : name_(std::move(name)), parent_(parent) {}

MenuNode& MenuNode::Add(std::string name) {
    // Each child is allocated on its own, so references handed out earlier stay valid when the
    // vector grows.
    children_.push_back(std::make_unique<MenuNode>(std::move(name), this));
    return *children_.back();
}

MenuNode& MenuNode::AddPrefab(std::string prefab, std::string name) {
    MenuNode& child = Add(std::move(name));
    child.prefab_ = std::move(prefab);
    return child;
}

MenuNode& MenuNode::AddDocument(Json object) {
    // The name is read before the object is moved from; swapping the two lines would lose it.
    MenuNode& child = Add(object.value("name", std::string("GameObject")));
    child.document_ = std::move(object);
    return child;
}

MenuNode& MenuNode::Overrides(Json overrides) {
    overrides_ = std::move(overrides);
    return *this;
}

MenuNode& MenuNode::At(float x, float y, float z) {
    position_ = {x, y, z};
    return *this;
}

MenuNode& MenuNode::Rotated(float x, float y, float z) {
    rotation_ = Vector3{x, y, z};
    return *this;
}

MenuNode& MenuNode::Scaled(float s) {
    scale_ = s;
    return *this;
}

MenuNode& MenuNode::Inactive() {
    active_ = false;
    return *this;
}

MenuNode& MenuNode::Layer(int layer) {
    layer_ = layer;
    return *this;
}

MenuNode& MenuNode::With(const std::string& type, Json fields) {
    // A linear search keeps types unique in debug builds; where asserts are compiled out, a second
    // entry of the same type is appended.
    for (auto& [existing, values] : components_) {
        assert(existing != type && "a component type is added once per object");
        (void)values;
    }
    components_.emplace_back(type, std::move(fields));
    return *this;
}

// The reference points into the component vector, so a later With() on this node may invalidate
// it.
Json& MenuNode::Fields(const std::string& type) {
    for (auto& [existing, values] : components_) {
        if (existing == type) return values;
    }
    assert(false && "the component was not added");
    components_.emplace_back(type, Json::object());
    return components_.back().second;
}

// Writes only values that differ from the defaults, so a document keeps its own position or scale
// unless this node sets another. Rotation is optional instead, so an explicit Rotated(0, 0, 0) is
// still written.
Json MenuNode::WithPlacement(Json node) const {
    if (!active_) node["active"] = false;
    if (layer_ != 0) node["layer"] = layer_;
    if (position_ != Vector3::zero()) node["position"] = {position_.x, position_.y, position_.z};
    if (rotation_) node["rotation"] = {rotation_->x, rotation_->y, rotation_->z};
    if (scale_ != 1) node["scale"] = {scale_, scale_, scale_};
    return node;
}

std::string MenuNode::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Json MenuNode::ToJson() const {
    // A document is written as it came, plus placement; components and children added to this node
    // are not written.
    if (!document_.is_null()) return WithPlacement(document_);
    Json node = Json::object();
    if (prefab_) node["prefab"] = *prefab_;
    if (!overrides_.is_null()) node["overrides"] = overrides_;
    node["name"] = name_;
    node = WithPlacement(node);
    if (!components_.empty()) {
        Json components = Json::array();
        for (const auto& [type, fields] : components_) {
            // A component without fields becomes just its type string, otherwise an object with
            // "type" and "fields".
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
