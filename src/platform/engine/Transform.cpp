/*
 * Holds an object's placement relative to its parent and works out world values when they are
 * asked for. Local setters store a field and mark it dirty; world setters convert into the
 * parent's space and then use the local ones. Position and rotation getters go through Refresh,
 * which rebuilds a cached matrix and rotation only when a version number has moved. The hierarchy
 * itself lives in GameObject, and SetParent rearranges it while keeping scene, versions and active
 * state in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

REGISTER_COMPONENT(Transform);

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.property("position", &Transform::position, &Transform::SetPosition);
    t.property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
    t.property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    t.property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    t.readonly("lossyScale", &Transform::lossyScale);
    t.readonly("childCount", &Transform::childCount);
}


void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, so rounding errors from many small turns do not pile up.
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// The version is the sum of changes_ from this object up to its root, so a change in an ancestor
// shows up here too: counts of 2, 1 and 3 give 6, and one more change at the root gives 7 and a
// rebuild. While epoch_ stands still, the cached version is returned without climbing.
uint64_t Transform::Refresh() const {
    if (checkedIn_ == epoch_) return cachedAt_;
    Transform* p = parent();
    // The parent must be refreshed first, because its world_ and worldRotation_ are read directly
    // below.
    uint64_t above = p ? p->Refresh() : 0;
    uint64_t version = above + changes_;
    if (version != cachedAt_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (p) {
            world_ = p->world_ * local;
            worldRotation_ = (p->worldRotation_ * localRotation_).normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        cachedAt_ = version;
    }
    checkedIn_ = epoch_;
    return version;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is only approximate below a
// rotated parent with uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    Transform* parentT = parent();
    SetLocalPosition(parentT ? parentT->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* parentT = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; the order
    // matters.
    SetLocalRotation(parentT ? Quaternion::Inverse(parentT->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDegrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angleDegrees, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform_ : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" + name() + "'");
        return nullptr;
    }
    return children[static_cast<size_t>(index)]->transform_;
}

// An object counts as a child of itself, which lets SetParent refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* go = gameObject()->FindChild(path);
    return go ? go->transform_ : nullptr;
}

namespace {
// A root has no parent to list it, so the scene's roots are its siblings.
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject& go) {
    return go.parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.parent()->children())
                       : const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.scene()->roots());
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + newParent->name() + "' the parent of its own ancestor '" + name() + "'");
        return;
    }
    // World values are read before the move; afterwards they would be worked out from the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    const uint64_t versionBefore = worldVersion();
    bool wasActive = go->activeInHierarchy_;

    auto& from = SiblingList(*go);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == go; });
    // Ownership is taken out before the entry is erased, since erasing it first would destroy the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    Engine& engine = Engine::Get();
    if (newParent) {
        GameObject* parentGo = newParent->gameObject();
        go->parent_ = parentGo;
        if (parentGo->scene_ != go->scene_) {
            // Every object in the moved tree has its own scene pointer, so the change goes all the
            // way down.
            std::function<void(GameObject&)> setScene = [&](GameObject& g) {
                g.scene_ = parentGo->scene_;
                for (const auto& c : g.children_) setScene(*c);
            };
            setScene(*go);
        }
        parentGo->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_->roots_.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        Transform* p = parent();
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * worldRot).normalized() : worldRot;
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 3 gives local 2. An axis where the parent's scale
        // is 0 cannot be divided out and becomes 0.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // One change for this object and everything below, whatever the new
    // parent's count is.
    Transform* p = parent();
    // Makes the new sum exactly one more than the old, so it cannot match the cached version by
    // chance and skip the rebuild. Version 7 moved under a parent at 10 needs 7 + 1 - 10, which
    // wraps as unsigned and comes back to 8 when 10 is added.
    changes_ = versionBefore + 1 - (p ? p->worldVersion() : 0);
    ++epoch_;

    // Runs last, when tree and placement are settled. An object that is switched off itself stays
    // off under an active parent.
    bool parentActive = !go->parent_ || go->parent_->activeInHierarchy_;
    if (wasActive && !parentActive) {
        engine.Deactivate(*go);
    } else if (!wasActive && parentActive && go->activeSelf_) {
        engine.Activate(*go);
    }
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    auto& list = SiblingList(*go);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == go) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = SiblingList(*go);
    int current = GetSiblingIndex();
    // The index is the place after removal: in A, B, C, moving A to 2 gives B, C, A. Values out of
    // range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(*gameObject()).size()) - 1); }
