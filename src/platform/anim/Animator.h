// Plays an animator controller on an object: parameters by name, the
// current state, cross-faded transitions, and optional root motion.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

class Animator : public Behaviour {
    COMPONENT(Animator)
public:
    std::string controller;  // controller asset name
    bool applyRootMotion = false;
    float speed = 1;
    bool unscaledTime = false;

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

private:
    struct Playing {
        const AnimState* state = nullptr;
        float time = 0;
    };
    bool EnsureController();
    bool ConditionsHold(const AnimTransition& t) const;
    void ConsumeTriggers(const AnimTransition& t);
    void StartTransition(const AnimTransition& t);
    void Apply(float previousRootTime, float dt);
    float& Param(const std::string& name);
    float ParamValue(const std::string& name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;
    std::map<std::string, float, std::less<>> params_;
    Playing current_;
    Playing next_;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
};
