// A piece of a driver model that is skinned to one bone of the driver rig
// shared by all driver models (the head, which the forklift turns towards
// where it steers). It follows the bone's pose with its own offset and
// wears the same material as its model's skin, so showing, hiding and
// dressing the model carries it along.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Quaternion.h"

class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;

class SkinnedPart : public Behaviour {
    COMPONENT(SkinnedPart)
public:
    Ref<Transform> bone;
    Ref<SkinnedMeshRenderer> skin;
    // The part's pose in the bone's space.
    Vector3 offsetPosition;
    Quaternion offsetRotation;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
};
