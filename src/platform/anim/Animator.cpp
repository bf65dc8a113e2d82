#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

REGISTER_COMPONENT(Animator);

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("speed", &Animator::speed);
    t.field("unscaledTime", &Animator::unscaledTime);
    t.op("SetBool", &Animator::SetBool);
    t.op("GetBool", &Animator::GetBool);
    t.op("SetTrigger", &Animator::SetTrigger);
    t.op("ResetTrigger", &Animator::ResetTrigger);
    t.op("SetFloat", &Animator::SetFloat);
    t.op("GetFloat", &Animator::GetFloat);
    t.op("SetInteger", &Animator::SetInteger);
    t.op("GetInteger", &Animator::GetInteger);
    t.op("Play", &Animator::Play);
    t.readonly("currentState", &Animator::GetCurrentStateName);
}

namespace {
std::vector<Animator*>& ActiveList() {
    static std::vector<Animator*> list;
    return list;
}

// Every enabled animator of an active object, advanced once per frame after Update.
class AnimationSystem final : public EngineSystem {
public:
    void OnAfterUpdate() override {
        Engine& e = Engine::Get();
        // A copy: an animation may switch objects (and so animators) on or off.
        std::vector<Ref<Animator>> animators(ActiveList().begin(), ActiveList().end());
        for (const Ref<Animator>& a : animators) {
            if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? e.unscaledDeltaTime() : e.deltaTime());
        }
    }
};

const bool kInstalled = [] {
    Engine::RegisterModule(300, [](Engine& e) { e.AddSystem(std::make_unique<AnimationSystem>()); });
    return true;
}();

float ClipTime(const AnimClip& clip, float time) {
    if (clip.length <= 0) return 0;
    if (clip.loop) return std::fmod(std::max(time, 0.0f), clip.length);
    return std::min(time, clip.length);
}
}  // namespace

void Animator::Awake() { EnsureController(); }
void Animator::OnEnable() { ActiveList().push_back(this); }
void Animator::OnDisable() { std::erase(ActiveList(), this); }
const std::vector<Animator*>& Animator::Active() { return ActiveList(); }

bool Animator::EnsureController() {
    if (controller_ && loadedName_ == controller) return true;
    if (controller.empty()) return false;
    if (loadedName_ == controller) return false;  // failed before; logged once
    loadedName_ = controller;
    auto ctl = AnimatorControllers::Load(controller);
    if (!ctl.ok()) {
        Debug::LogError("Animator on '" + name() + "': " + ctl.error());
        controller_.reset();
        return false;
    }
    controller_ = *ctl;
    params_.clear();
    for (const AnimParam& p : controller_->parameters) params_[p.name] = p.defaultValue;
    current_ = {controller_->FindState(controller_->defaultState), 0};
    next_ = {};
    return true;
}

float& Animator::Param(const std::string& name) {
    EnsureController();
    auto it = params_.find(name);
    if (it == params_.end()) {
        Debug::LogWarning("Parameter '" + name + "' does not exist.");
        static float scratch;
        scratch = 0;
        return scratch;
    }
    return it->second;
}

float Animator::ParamValue(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}

void Animator::SetBool(std::string n, bool v) { Param(n) = v ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string n) const { return ParamValue(n) > 0.5f; }
void Animator::SetTrigger(std::string n) { Param(n) = 1.0f; }
void Animator::ResetTrigger(std::string n) { Param(n) = 0.0f; }
void Animator::SetFloat(std::string n, float v) { Param(n) = v; }
float Animator::GetFloat(std::string n) const { return ParamValue(n); }
void Animator::SetInteger(std::string n, int v) { Param(n) = static_cast<float>(v); }
int Animator::GetInteger(std::string n) const { return static_cast<int>(std::lround(ParamValue(n))); }

void Animator::Play(std::string stateName) {
    if (!EnsureController()) return;
    const AnimState* s = controller_->FindState(stateName);
    if (!s) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found.");
        return;
    }
    current_ = {s, 0};
    next_ = {};
    Apply(0, 0);
}

float Animator::GetCurrentNormalizedTime() const {
    if (!current_.state || !controller_) return 0;
    const AnimClip* clip = controller_->FindClip(current_.state->clip);
    return clip && clip->length > 0 ? current_.time / clip->length : 0;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        float v = ParamValue(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v > 0.5f; break;
            case ConditionMode::IfNot: ok = v <= 0.5f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        const AnimParam* p = controller_->FindParam(c.parameter);
        if (p && p->type == AnimParamType::Trigger) params_[c.parameter] = 0;
    }
}

void Animator::StartTransition(const AnimTransition& t) {
    const AnimState* target = controller_->FindState(t.to);
    if (t.duration <= 0) {
        current_ = {target, 0};
        next_ = {};
        return;
    }
    next_ = {target, 0};
    fadeTime_ = 0;
    fadeDuration_ = t.duration;
}

void Animator::Advance(float dt) {
    if (!EnsureController() || !current_.state) return;
    dt *= speed;
    float previous = current_.time;
    current_.time += dt * current_.state->speed;
    if (next_.state) {
        next_.time += dt * next_.state->speed;
        fadeTime_ += dt;
    } else {
        float normalized = GetCurrentNormalizedTime();
        for (const AnimTransition& t : controller_->transitions) {
            bool fromHere = t.from == current_.state->name;
            if (!fromHere && t.from != "Any") continue;
            if (t.from == "Any" && t.to == current_.state->name && !t.canTransitionToSelf) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            StartTransition(t);
            break;
        }
    }
    if (next_.state && fadeTime_ >= fadeDuration_) {
        current_ = next_;
        next_ = {};
    }
    Apply(previous, dt);
}

void Animator::Apply(float previousRootTime, float dt) {
    const AnimClip* a = current_.state ? controller_->FindClip(current_.state->clip) : nullptr;
    const AnimClip* b = next_.state ? controller_->FindClip(next_.state->clip) : nullptr;
    float w = next_.state && fadeDuration_ > 0 ? Mathf::Clamp01(fadeTime_ / fadeDuration_) : 0.0f;
    float ta = a ? ClipTime(*a, current_.time) : 0;
    float tb = b ? ClipTime(*b, next_.time) : 0;

    auto target = [&](const std::string& path) -> GameObject* {
        return path.empty() ? gameObject() : gameObject()->FindChild(path);
    };
    auto set = [&](const AnimCurve& curve, Vector3 v) {
        GameObject* go = target(curve.path);
        if (!go) return;
        Transform* t = go->transform();
        switch (curve.property) {
            case CurveProperty::LocalPosition: t->SetLocalPosition(v); break;
            case CurveProperty::LocalEulerAngles: t->SetLocalRotation(Quaternion::Euler(v)); break;
            case CurveProperty::LocalScale: t->SetLocalScale(v); break;
            case CurveProperty::Active:
                if (go != gameObject() && go->activeSelf() != (v.x >= 0.5f)) go->SetActive(v.x >= 0.5f);
                break;
        }
    };
    auto findIn = [](const AnimClip* clip, const AnimCurve& c) -> const AnimCurve* {
        if (!clip) return nullptr;
        for (const AnimCurve& o : clip->curves) {
            if (o.path == c.path && o.property == c.property) return &o;
        }
        return nullptr;
    };
    auto isRootMotion = [&](const AnimCurve& c) {
        return applyRootMotion && c.path.empty() && c.property == CurveProperty::LocalPosition;
    };

    if (a) {
        for (const AnimCurve& c : a->curves) {
            if (isRootMotion(c)) continue;
            Vector3 v = c.Sample(ta);
            if (const AnimCurve* other = findIn(b, c)) v = Vector3::LerpUnclamped(v, other->Sample(tb), w);
            set(c, v);
        }
    }
    if (b) {
        for (const AnimCurve& c : b->curves) {
            if (isRootMotion(c) || findIn(a, c)) continue;
            set(c, c.Sample(tb));
        }
    }
    // Root motion: the clip's own movement since the last frame, turned by
    // the object's facing, moves the object.
    if (applyRootMotion && a && dt != 0) {
        if (const AnimCurve* root = a->RootPositionCurve()) {
            float t0 = previousRootTime, t1 = current_.time;
            Vector3 delta;
            if (a->loop && a->length > 0 && std::floor(t1 / a->length) != std::floor(t0 / a->length)) {
                delta = (root->Sample(a->length) - root->Sample(ClipTime(*a, t0))) +
                        (root->Sample(ClipTime(*a, t1)) - root->Sample(0));
            } else {
                delta = root->Sample(ClipTime(*a, t1)) - root->Sample(ClipTime(*a, t0));
            }
            Transform* t = transform();
            t->SetLocalPosition(t->localPosition() + t->localRotation() * delta);
        }
    }
}
