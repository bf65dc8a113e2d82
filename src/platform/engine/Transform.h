// Position, rotation and scale of a game object relative to its parent, and
// the hierarchy (parent and ordered children) as seen by game code.
#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Matrix4x4.h"

enum class Space { World, Self };

class Transform final : public Component {
    COMPONENT(Transform)
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float angleDegrees, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Reparents keeping the world pose unless worldPositionStays is false;
    // null moves the object to the root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // A descendant by relative path ("Body/Wheel FL"), active or not.
    Transform* Find(std::string_view path) const;

    // True after any change of this transform or an ancestor until game
    // code clears it.
    bool hasChanged() const { return worldVersion() != unchangedAt_; }
    void SetHasChanged(bool changed) { unchangedAt_ = worldVersion() - (changed ? 1 : 0); }
    // Bumped by one on every change of this transform's world pose (its own
    // or an ancestor's); lets systems notice moves without polling the matrix.
    // It is the sum of the own change counts up the chain, so a change costs
    // the same however many objects hang below.
    uint64_t worldVersion() const { return Refresh(); }

private:
    // Brings the cached world matrix up to date; returns the world version.
    uint64_t Refresh() const;
    void MarkDirty() {
        ++changes_;
        ++epoch_;
    }
    // Bumped on every change of any transform: a cache checked during the
    // current epoch needs no walk up the chain (a frame's many reads of
    // resting objects cost one walk each, shared by their siblings).
    static inline uint64_t epoch_ = 1;
    mutable uint64_t checkedIn_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable uint64_t cachedAt_ = 0;  // the world version world_ was built at
    uint64_t changes_ = 1;           // wraps: only differences matter
    uint64_t unchangedAt_ = 0;
};
