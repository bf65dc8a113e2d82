// Plays an animator controller on an object: parameters by name, the
// current state, cross-faded transitions, and optional root motion.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// What an animator still does while nothing draws its object.
enum class AnimatorCullingMode {
    AlwaysAnimate = 0,  // every curve is written every frame
    // States, transitions, root motion, curves on the object itself and the
    // "active" curves advance as ever; the children's local positions,
    // rotations and scales (the pose) are written only before something is
    // drawn. For figures whose limbs nothing but the picture looks at.
    CullUpdateTransforms = 1,
};

class Animator : public Behaviour {
    COMPONENT(Animator)
public:
    std::string controller;  // controller asset name
    bool applyRootMotion = false;
    float speed = 1;
    bool unscaledTime = false;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every enabled animator of an active object, for the animation system.
    static const std::vector<Animator*>& Active();

    void SetBool(std::string name, bool value);
    bool GetBool(std::string name) const;
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    void SetFloat(std::string name, float value);
    float GetFloat(std::string name) const;
    void SetInteger(std::string name, int value);
    int GetInteger(std::string name) const;
    // Jumps to a state at once.
    void Play(std::string stateName);
    std::string GetCurrentStateName() const { return current_.state ? current_.state->name : ""; }
    float GetCurrentNormalizedTime() const;
    bool IsInTransition() const { return next_.state != nullptr; }
    bool hasController() const { return static_cast<bool>(controller_); }

    // Advances by dt and applies the pose (called by the animation system).
    void Advance(float dt);
    // Writes every pose left for the next picture (the renderer calls it
    // before it collects what to draw).
    static void ApplyPendingPoses();

private:
    struct Playing {
        const AnimState* state = nullptr;
        float time = 0;
    };
    bool EnsureController();
    bool ConditionsHold(size_t transition) const;
    void ConsumeTriggers(size_t transition);
    void StartTransition(const AnimTransition& t);
    void Apply(float previousRootTime, float dt);
    float& Param(const std::string& name);
    float ParamValue(const std::string& name) const;

    // One animated property of the object or a child, found once per
    // controller, with the value it is to get when it is written late.
    struct Binding {
        std::string path;
        CurveProperty property = CurveProperty::LocalPosition;
        Ref<GameObject> target;
        bool resolved = false;
        bool deferred = false;  // the pose, under CullUpdateTransforms
        // The value: curve a at ta, cross-faded by w to curve b at tb
        // (either may be missing).
        const AnimCurve* a = nullptr;
        const AnimCurve* b = nullptr;
        float ta = 0, tb = 0, w = 0;
        bool pending = false;
    };
    // Per clip: each curve's binding, and each binding's curve in the clip
    // (-1: none); the curves that are not the pose.
    struct ClipBindings {
        std::vector<int> curveBinding;
        std::vector<int> bindingCurve;
        std::vector<size_t> immediateCurves;
    };
    // Per state: its clip, and the transitions that may leave it, in order.
    struct StateBindings {
        const AnimClip* clip = nullptr;
        const ClipBindings* bindings = nullptr;
        std::vector<size_t> transitions;
    };
    // Per transition condition: the parameter's value and whether it is a
    // trigger (the value is null for a parameter the controller lacks).
    struct ConditionBinding {
        float* value = nullptr;
        bool trigger = false;
    };
    void Bind();
    const StateBindings* StateOf(const AnimState* state) const;
    GameObject* Target(Binding& b);
    void Write(int binding, const AnimCurve* a, float ta, const AnimCurve* b, float tb, float w);
    void WriteNow(Binding& b);
    void ApplyPending();
    // The blend of the clips as of the latest frame, whose pose is written
    // when it is wanted: once the clips change, or before a picture.
    struct PoseSource {
        const StateBindings* a = nullptr;
        const StateBindings* b = nullptr;
        float ta = 0, tb = 0, w = 0;
        bool set = false;
    };
    // Writes the curves of the clips a and b (cross-faded by w), the pose
    // ones, the others, or both.
    void WriteCurves(const StateBindings* a, float ta, const StateBindings* b, float tb, float w, bool pose,
                     bool others);
    // Hands the source's pose to the bindings as pending values.
    void StageSource();

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;
    std::map<std::string, float, std::less<>> params_;
    Playing current_;
    Playing next_;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    std::vector<Binding> bindings_;
    std::map<const AnimClip*, ClipBindings> clipBindings_;
    std::vector<StateBindings> stateBindings_;
    std::vector<std::vector<ConditionBinding>> conditionBindings_;
    bool hasPending_ = false;
    PoseSource source_;
};
