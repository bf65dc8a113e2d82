// See-through look for whatever stands between the camera and the forklift.
// Each frame a few rays go from the camera to the forklift's box (its centre,
// near its top and near its wheels); every drawn object they pass through
// whose top rises above three quarters of the forklift's height (containers,
// rack tops, roofs, tall walls) eases to a faint transparent copy of its
// materials over about 0.2 s, and back to its own materials once it no longer
// hides the forklift. Copies are made once per object when it first fades;
// the frame's work allocates nothing.
#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/graphics/Assets3D.h"
#include "platform/math/Geometry.h"

class Camera;
class GameObject;
class MeshRenderer;
class Transform;

class OccluderFade {
public:
    static constexpr float kFadedAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.2f;

    // Fades for this frame: `forklift` is the driven forklift (null restores
    // everything).
    void Update(const Camera& camera, GameObject* forklift, float dt);
    // Objects (and their children) that never fade: what the camera already
    // shows or hides by itself.
    void Keep(GameObject* object);
    // Puts every object's own materials back.
    void RestoreAll();

    // The alpha an object is drawn with now (1: its own look).
    float AlphaOf(const MeshRenderer* renderer) const;

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        std::vector<MaterialRef> own;
        std::vector<MaterialRef> copies;
        float alpha = 1;
        bool hiding = false;
    };
    void CollectForklift(GameObject* forklift);
    bool ForkliftBox(Bounds& box) const;
    Faded* Find(const MeshRenderer* renderer);
    void Fade(MeshRenderer* renderer);
    void Restore(Faded& f);

    bool Kept(const Transform& t) const;

    std::vector<Ref<GameObject>> kept_;
    Ref<GameObject> forklift_;
    std::vector<Ref<MeshRenderer>> forkliftRenderers_;
    std::vector<Faded> faded_;
};
