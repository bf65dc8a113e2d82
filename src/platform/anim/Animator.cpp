/*
 * Plays an animator controller: after each Update the animation system calls Advance on the active
 * animators, which moves the clocks, takes at most one transition and hands the blend to Apply.
 * Apply writes the curves at once or, under CullUpdateTransforms, keeps the children's pose in
 * source_ until ApplyPendingPoses, a change of clips or a switch-off asks for it. EnsureController
 * loads the controller by name and Bind builds tables of indices and pointers into it, so those
 * tables hold only as long as that controller does.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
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
    t.field("cullingMode", &Animator::cullingMode);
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
// Raw pointers, kept right by OnEnable and OnDisable alone. The list lives inside a function so
// that it exists at first use, whatever the order of static initialisation.
std::vector<Animator*>& ActiveList() {
    static std::vector<Animator*> list;
    return list;
}

// Animators with a pose still to write before the next picture.
std::vector<Ref<Animator>>& PendingList() {
    static std::vector<Ref<Animator>> list;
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
            // Checked again as each one's turn comes, since an animator earlier in the copy may
            // have switched this one off in the same frame.
            if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? e.unscaledDeltaTime() : e.deltaTime());
        }
    }
};

// The value is unused; initialising it before main is what registers the module.
const bool kInstalled = [] {
    Engine::RegisterModule(300, [](Engine& e) { e.AddSystem(std::make_unique<AnimationSystem>()); });
    return true;
}();

// Maps a state's ever-growing time into its clip. With length 2, time 5 gives 1 in a looping clip
// and 2 in one that holds its end. A looping clip at exactly its length is back at 0, and a clip
// without length stays at 0.
float ClipTime(const AnimClip& clip, float time) {
    if (clip.length <= 0) return 0;
    if (clip.loop) return std::fmod(std::max(time, 0.0f), clip.length);
    return std::min(time, clip.length);
}
}  // namespace

void Animator::Awake() { EnsureController(); }
void Animator::OnEnable() { ActiveList().push_back(this); }
void Animator::OnDisable() {
    std::erase(ActiveList(), this);
    // A switched-off figure keeps the pose it last had.
    ApplyPending();
}
const std::vector<Animator*>& Animator::Active() { return ActiveList(); }

// Loads the controller when its name has changed since the last call, so assigning the field is
// enough and the next use picks it up. Returns false when there is nothing to play.
bool Animator::EnsureController() {
    if (controller_ && loadedName_ == controller) return true;
    if (controller.empty()) return false;
    if (loadedName_ == controller) return false;  // failed before; logged once
    ApplyPending();  // the old controller's pose, while its curves are still there
    // Noted before loading, so that a name that fails is neither tried nor logged again on later
    // frames.
    loadedName_ = controller;
    auto ctl = AnimatorControllers::Load(controller);
    if (!ctl.ok()) {
        Debug::LogError("Animator on '" + name() + "': " + ctl.error());
        controller_.reset();
        return false;
    }
    controller_ = *ctl;
    params_.clear();
    // Must be filled before Bind, which keeps pointers to these values. A std::map does not move
    // its entries, so the pointers last until the next clear. Values set under an earlier
    // controller are dropped here in favour of the defaults.
    for (const AnimParam& p : controller_->parameters) params_[p.name] = p.defaultValue;
    current_ = {controller_->FindState(controller_->defaultState), 0};
    next_ = {};
    Bind();
    return true;
}

// Gives each distinct pair of path and property one binding, shared by all clips that move it. If
// two clips both move the position of "Arm", both their curves get the same index, and that is how
// a cross-fade finds its partners.
void Animator::Bind() {
    bindings_.clear();
    clipBindings_.clear();
    source_ = {};
    for (const auto& [clipName, clip] : controller_->clips) {
        ClipBindings& cb = clipBindings_[&clip];
        for (const AnimCurve& c : clip.curves) {
            auto same = [&](const Binding& b) { return b.path == c.path && b.property == c.property; };
            auto it = std::find_if(bindings_.begin(), bindings_.end(), same);
            if (it == bindings_.end()) {
                Binding b;
                b.path = c.path;
                b.property = c.property;
                // Only a child's position, rotation or scale may wait. The object's own curves and
                // the active switches affect more than the picture, so they are written at once in
                // either mode.
                b.deferred = !c.path.empty() && c.property != CurveProperty::Active;
                bindings_.push_back(std::move(b));
                // The push may have moved the vector's storage, so the old iterator cannot be used
                // for the index below.
                it = bindings_.end() - 1;
            }
            cb.curveBinding.push_back(static_cast<int>(it - bindings_.begin()));
        }
    }
    // What each state plays and which transitions may leave it, so a frame
    // compares no names.
    stateBindings_.clear();
    // One entry per state in the controller's own order, which StateOf relies on.
    for (const AnimState& state : controller_->states) {
        StateBindings sb;
        sb.clip = controller_->FindClip(state.clip);
        // A pointer into the map entry, whose immediate curves and reverse table are filled in
        // further down; the entry stays where it is.
        if (sb.clip) sb.bindings = &clipBindings_[sb.clip];
        for (size_t i = 0; i < controller_->transitions.size(); ++i) {
            const AnimTransition& t = controller_->transitions[i];
            if (t.from != state.name && t.from != "Any") continue;
            if (t.from == "Any" && t.to == state.name && !t.canTransitionToSelf) continue;
            // With neither a condition nor an exit time it would fire on the first frame, so such
            // a transition is left out altogether.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            sb.transitions.push_back(i);
        }
        stateBindings_.push_back(std::move(sb));
    }
    conditionBindings_.clear();
    for (const AnimTransition& t : controller_->transitions) {
        // Pushed for every transition, even one without conditions, so that a transition's index
        // in the controller is also its index here.
        std::vector<ConditionBinding>& bound = conditionBindings_.emplace_back();
        for (const AnimCondition& c : t.conditions) {
            auto it = params_.find(c.parameter);
            const AnimParam* p = controller_->FindParam(c.parameter);
            bound.push_back({it == params_.end() ? nullptr : &it->second, p && p->type == AnimParamType::Trigger});
        }
    }
    for (auto& [clip, cb] : clipBindings_) {
        for (size_t i = 0; i < cb.curveBinding.size(); ++i) {
            if (!bindings_[static_cast<size_t>(cb.curveBinding[i])].deferred) cb.immediateCurves.push_back(i);
        }
        cb.bindingCurve.assign(bindings_.size(), -1);
        // The first curve of a property is the one a cross-fade pairs up.
        for (size_t i = cb.curveBinding.size(); i-- > 0;) cb.bindingCurve[static_cast<size_t>(cb.curveBinding[i])] = static_cast<int>(i);
    }
}

// Turns the state's address into its index, so the pointer must come from the states of the
// controller now loaded. Null gives null, which callers read as nothing playing.
const Animator::StateBindings* Animator::StateOf(const AnimState* state) const {
    if (!state) return nullptr;
    return &stateBindings_[static_cast<size_t>(state - controller_->states.data())];
}

// Finds the object a binding moves and remembers a child once found. While the child is missing,
// the search is repeated at every write.
GameObject* Animator::Target(Binding& b) {
    if (b.path.empty()) return gameObject();
    if (GameObject* go = b.target.get()) return go;
    // Not there (yet, or any more): look again, as a new child of that name counts.
    b.target = gameObject()->FindChild(b.path);
    return b.target.get();
}

// Records the value for one binding, then writes it or leaves it for later. A second call before
// the picture replaces the first, so only the latest value is ever sampled.
void Animator::Write(int binding, const AnimCurve* a, float ta, const AnimCurve* b, float tb, float w) {
    Binding& target = bindings_[static_cast<size_t>(binding)];
    target.a = a;
    target.ta = ta;
    target.b = b;
    target.tb = tb;
    target.w = w;
    if (target.deferred && cullingMode == AnimatorCullingMode::CullUpdateTransforms) {
        target.pending = true;
        // The flag keeps the animator from being queued again for each further curve.
        if (!hasPending_) {
            hasPending_ = true;
            PendingList().push_back(this);
        }
        return;
    }
    WriteNow(target);
}

void Animator::WriteNow(Binding& b) {
    b.pending = false;
    GameObject* go = Target(b);
    if (!go) return;
    // At least one of the two curves is set. A property moved by one clip alone takes that clip's
    // value in full, with no fading by weight.
    Vector3 v = b.a ? b.a->Sample(b.ta) : b.b->Sample(b.tb);
    // Angles are blended as plain numbers, axis by axis, before they become a rotation: halfway
    // from 350 to 10 is 180, not 0.
    if (b.a && b.b) v = Vector3::LerpUnclamped(v, b.b->Sample(b.tb), b.w);
    Transform* t = go->transform();
    switch (b.property) {
        case CurveProperty::LocalPosition: t->SetLocalPosition(v); break;
        case CurveProperty::LocalEulerAngles: t->SetLocalRotation(Quaternion::Euler(v)); break;
        case CurveProperty::LocalScale: t->SetLocalScale(v); break;
        case CurveProperty::Active:
            // Half is the dividing line, so in a fade from on to off the child stays on up to a
            // weight of 0.5. The animator's own object is never switched from here, and SetActive
            // is called only on a real change.
            if (go != gameObject() && go->activeSelf() != (v.x >= 0.5f)) go->SetActive(v.x >= 0.5f);
            break;
    }
}

// Turns the kept blend into values on the bindings, pose curves only, because the others were
// already written by Apply. The writes go through Write, so they wait or act according to the
// present culling mode.
void Animator::StageSource() {
    if (!source_.set) return;
    source_.set = false;
    WriteCurves(source_.a, source_.ta, source_.b, source_.tb, source_.w, true, false);
}

void Animator::ApplyPending() {
    if (!hasPending_) return;
    // Staged while the flag is still up; otherwise Write would put this animator back in the
    // pending list.
    StageSource();
    hasPending_ = false;
    for (Binding& b : bindings_) {
        if (b.pending) WriteNow(b);
    }
}

// A queued animator may have been destroyed, or may have written its pose on being disabled; the
// first is skipped by the null test, the second by its lowered flag.
void Animator::ApplyPendingPoses() {
    // Taken first: writing a pose never asks for another one.
    std::vector<Ref<Animator>> pending;
    pending.swap(PendingList());
    for (const Ref<Animator>& a : pending) {
        if (a) a->ApplyPending();
    }
}

// Gives the setters the stored value itself, loading the controller first so that they work before
// Awake. An unknown name gets a shared dummy, zeroed each time, so the write goes nowhere.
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

// Unlike Param this neither loads nor warns: before the controller is loaded, or for an unknown
// name, the answer is 0.
float Animator::ParamValue(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}

void Animator::SetBool(std::string n, bool v) { Param(n) = v ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string n) const { return ParamValue(n) > 0.5f; }
// Stays up until a transition that tests it is taken or ResetTrigger lowers it, so a trigger set
// in the middle of a fade is still there when the fade ends.
void Animator::SetTrigger(std::string n) { Param(n) = 1.0f; }
void Animator::ResetTrigger(std::string n) { Param(n) = 0.0f; }
void Animator::SetFloat(std::string n, float v) { Param(n) = v; }
float Animator::GetFloat(std::string n) const { return ParamValue(n); }
void Animator::SetInteger(std::string n, int v) { Param(n) = static_cast<float>(v); }
// All parameter types share one float store, which is exact for whole numbers up to 16777216.
int Animator::GetInteger(std::string n) const { return static_cast<int>(std::lround(ParamValue(n))); }

// Drops any fade in progress and starts the state at time 0, without asking conditions or touching
// parameters.
void Animator::Play(std::string stateName) {
    if (!EnsureController()) return;
    const AnimState* s = controller_->FindState(stateName);
    if (!s) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found.");
        return;
    }
    current_ = {s, 0};
    next_ = {};
    // A dt of 0 shows the first pose but keeps root motion from moving the object.
    Apply(0, 0);
}

// Counts clip lengths played and does not wrap: 5 seconds into a 2 second loop is 2.5. Exit times
// are compared with this number, so 1.5 means halfway through the second round. A state without a
// clip stays at 0 and never reaches an exit time above that.
float Animator::GetCurrentNormalizedTime() const {
    if (!current_.state || !controller_) return 0;
    const StateBindings* state = StateOf(current_.state);
    const AnimClip* clip = state ? state->clip : nullptr;
    return clip && clip->length > 0 ? current_.time / clip->length : 0;
}

// All conditions must hold, and an empty list does, which leaves the decision to the exit time. A
// parameter the controller lacks counts as 0.
bool Animator::ConditionsHold(size_t transition) const {
    const std::vector<AnimCondition>& conditions = controller_->transitions[transition].conditions;
    const std::vector<ConditionBinding>& bound = conditionBindings_[transition];
    for (size_t i = 0; i < conditions.size(); ++i) {
        const AnimCondition& c = conditions[i];
        float v = bound[i].value ? *bound[i].value : 0.0f;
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

// Lowers only the triggers tested by the transition being taken; other triggers that are up remain
// so.
void Animator::ConsumeTriggers(size_t transition) {
    for (const ConditionBinding& c : conditionBindings_[transition]) {
        if (c.trigger && c.value) *c.value = 0;
    }
}

// Without a duration this is a cut, and the target becomes the current state at once. Otherwise
// the current state keeps playing beside the target until Advance ends the fade.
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
    // No transition is looked for during a fade, so a fade always runs to its end.
    if (next_.state) {
        next_.time += dt * next_.state->speed;
        // The fade runs on time already scaled by the animator's speed: at speed 2 a fade of 0.4
        // takes 0.2 seconds.
        fadeTime_ += dt;
    } else {
        float normalized = GetCurrentNormalizedTime();
        for (size_t i : StateOf(current_.state)->transitions) {
            const AnimTransition& t = controller_->transitions[i];
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(i)) continue;
            ConsumeTriggers(i);
            StartTransition(t);
            // The first match in the controller's order wins, and current_ may already be another
            // state, so the rest of this list must not be tried.
            break;
        }
    }
    if (next_.state && fadeTime_ >= fadeDuration_) {
        // The target carries on from the time it gathered during the fade, so the motion does not
        // restart.
        current_ = next_;
        next_ = {};
    }
    Apply(previous, dt);
}

// Callers choose by the two flags: StageSource asks for the pose alone, Apply in the ordinary mode
// for everything. The root position curve is left out while root motion is on, because Apply moves
// the object by its changes instead.
void Animator::WriteCurves(const StateBindings* sa, float ta, const StateBindings* sb, float tb, float w, bool pose,
                           bool others) {
    const AnimClip* a = sa ? sa->clip : nullptr;
    const AnimClip* b = sb ? sb->clip : nullptr;
    const ClipBindings* ba = sa ? sa->bindings : nullptr;
    const ClipBindings* bb = sb ? sb->bindings : nullptr;
    auto isRootMotion = [&](const AnimCurve& c) {
        return applyRootMotion && c.path.empty() && c.property == CurveProperty::LocalPosition;
    };
    auto wanted = [&](int k) { return bindings_[static_cast<size_t>(k)].deferred ? pose : others; };
    // The current clip, cross-faded into the next one where both move a
    // property; then what only the next one moves.
    if (a && ba) {
        for (size_t i = 0; i < a->curves.size(); ++i) {
            const AnimCurve& c = a->curves[i];
            const int k = ba->curveBinding[i];
            if (!wanted(k) || isRootMotion(c)) continue;
            const int other = bb ? bb->bindingCurve[static_cast<size_t>(k)] : -1;
            Write(k, &c, ta, other >= 0 ? &b->curves[static_cast<size_t>(other)] : nullptr, tb, w);
        }
    }
    if (b && bb) {
        for (size_t i = 0; i < b->curves.size(); ++i) {
            const AnimCurve& c = b->curves[i];
            const int k = bb->curveBinding[i];
            // A property the first clip also moves was blended in the loop above; writing it again
            // would overwrite the blend with the second clip alone.
            if (!wanted(k) || isRootMotion(c) || (ba && ba->bindingCurve[static_cast<size_t>(k)] >= 0)) continue;
            Write(k, nullptr, 0, &c, tb, 0);
        }
    }
}

void Animator::Apply(float previousRootTime, float dt) {
    const StateBindings* sa = StateOf(current_.state);
    const StateBindings* sb = StateOf(next_.state);
    const AnimClip* a = sa ? sa->clip : nullptr;
    const AnimClip* b = sb ? sb->clip : nullptr;
    // The next clip's share: 0.1 seconds into a fade of 0.4 gives 0.25. With no fade it is 0, the
    // current clip alone.
    float w = next_.state && fadeDuration_ > 0 ? Mathf::Clamp01(fadeTime_ / fadeDuration_) : 0.0f;
    float ta = a ? ClipTime(*a, current_.time) : 0;
    float tb = b ? ClipTime(*b, next_.time) : 0;

    if (cullingMode == AnimatorCullingMode::CullUpdateTransforms) {
        // The pose waits for a picture: only this frame's blend is kept (the
        // one before it handed over when the clips change); the rest acts now.
        if (source_.set && (source_.a != sa || source_.b != sb)) StageSource();
        source_ = {sa, sb, ta, tb, w, true};
        if (!hasPending_) {
            hasPending_ = true;
            PendingList().push_back(this);
        }
        const ClipBindings* ba = sa ? sa->bindings : nullptr;
        const ClipBindings* bb = sb ? sb->bindings : nullptr;
        auto isRootMotion = [&](const AnimCurve& c) {
            return applyRootMotion && c.path.empty() && c.property == CurveProperty::LocalPosition;
        };
        if (a && ba) {
            // The same pairing as in WriteCurves, but over the short list only, so a culled figure
            // spends no time on its pose curves.
            for (size_t i : ba->immediateCurves) {
                const AnimCurve& c = a->curves[i];
                if (isRootMotion(c)) continue;
                const int k = ba->curveBinding[i];
                const int other = bb ? bb->bindingCurve[static_cast<size_t>(k)] : -1;
                Write(k, &c, ta, other >= 0 ? &b->curves[static_cast<size_t>(other)] : nullptr, tb, w);
            }
        }
        if (b && bb) {
            for (size_t i : bb->immediateCurves) {
                const AnimCurve& c = b->curves[i];
                const int k = bb->curveBinding[i];
                if (isRootMotion(c) || (ba && ba->bindingCurve[static_cast<size_t>(k)] >= 0)) continue;
                Write(k, nullptr, 0, &c, tb, 0);
            }
        }
    } else {
        StageSource();  // a pose left from before the figure was culled no longer
        WriteCurves(sa, ta, sb, tb, w, true, true);
    }
    // Root motion: the clip's own movement since the last frame, turned by
    // the object's facing, moves the object.
    if (applyRootMotion && a && dt != 0) {
        if (const AnimCurve* root = a->RootPositionCurve()) {
            float t0 = previousRootTime, t1 = current_.time;
            Vector3 delta;
            // The clip wrapped since the last frame, so its end and its beginning are added up.
            // With length 2, going from 1.9 to 2.1 gives the stretch 1.9 to 2 plus the stretch 0
            // to 0.1; a plain difference would throw the object back by nearly a whole round.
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
