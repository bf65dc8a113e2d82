/*
 * Turns JSON descriptions into animator controllers, samples their curves and answers lookups by
 * name. Load looks in a registry first, then finds and reads the file, and Build checks it section
 * by section, stopping at the first error with a message that names the place. Finished
 * controllers are shared and constant, because the animators that play them keep pointers to their
 * states, clips and curves.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/engine/SceneLoader.h"

namespace {
// The transparent comparison lets Load search with a string_view without making a string first.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registry;
    return registry;
}

// A bare number fills x alone, which is enough for an active curve. Booleans are accepted only
// inside an array, so a key that switches on is written as [0.5, 1] or [0.5, [true]].
Result<Vector3> ReadVec(const Json& j, const std::string& where) {
    if (j.is_number()) return Vector3(j.get<float>(), 0, 0);
    if (!j.is_array() || j.size() < 1 || j.size() > 3) return MakeError(where + ": expected a number or [x, y, z]");
    Vector3 v;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() && !j[i].is_boolean()) return MakeError(where + ": expected numbers");
        v[static_cast<int>(i)] = j[i].is_boolean() ? (j[i].get<bool>() ? 1.0f : 0.0f) : j[i].get<float>();
    }
    return v;
}

Result<AnimCurve> ReadCurve(const Json& j, const std::string& where) {
    if (!j.is_object()) return MakeError(where + ": expected an object");
    AnimCurve c;
    c.path = j.value("path", "");
    std::string prop = j.value("property", "localPosition");
    if (prop == "localPosition") {
        c.property = CurveProperty::LocalPosition;
    } else if (prop == "localEulerAngles") {
        c.property = CurveProperty::LocalEulerAngles;
    } else if (prop == "localScale") {
        c.property = CurveProperty::LocalScale;
    } else if (prop == "active") {
        c.property = CurveProperty::Active;
    } else {
        return MakeError(where + "/property: unknown property '" + prop + "'");
    }
    c.smooth = j.value("smooth", false);
    auto keys = j.find("keys");
    // A curve without keys is refused here, and Build relies on that when it takes the last key's
    // time.
    if (keys == j.end() || !keys->is_array() || keys->empty()) return MakeError(where + "/keys: expected [[time, value], ...]");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string kw = where + "/keys/" + std::to_string(i);
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return MakeError(kw + ": expected [time, value]");
        Result<Vector3> v = ReadVec(k[1], kw);
        if (!v.ok()) return MakeError(v.error());
        c.keys.push_back({k[0].get<float>(), *v});
    }
    // Stable, so two keys at the same time keep their written order and make a jump: the first is
    // the value up to that moment, the second the value just after it.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    return c;
}

// Reads forms such as ["jump"], short for "if", and ["speed", ">", 0.1]. The parameter must
// already be known to the controller.
Result<AnimCondition> ReadCondition(const Json& j, const std::string& where, const AnimatorController& ctl) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return MakeError(where + ": expected [parameter, ...]");
    AnimCondition c;
    c.parameter = j[0].get<std::string>();
    if (!ctl.FindParam(c.parameter)) return MakeError(where + ": unknown parameter '" + c.parameter + "'");
    std::string op = j.size() > 1 && j[1].is_string() ? j[1].get<std::string>() : "if";
    static const std::map<std::string, ConditionMode> modes = {
        {"if", ConditionMode::If},        {"true", ConditionMode::If},     {"ifnot", ConditionMode::IfNot},
        {"false", ConditionMode::IfNot},  {">", ConditionMode::Greater},   {"<", ConditionMode::Less},
        {"==", ConditionMode::Equals},    {"!=", ConditionMode::NotEqual}};
    auto it = modes.find(op);
    if (it == modes.end()) return MakeError(where + ": unknown condition '" + op + "'");
    c.mode = it->second;
    // Only the comparing modes need a number, and for them the array must have exactly three
    // entries.
    if (c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot) {
        if (j.size() != 3 || !j[2].is_number()) return MakeError(where + ": expected [parameter, \"" + op + "\", number]");
        c.threshold = j[2].get<float>();
    }
    return c;
}

// The order of the sections matters: states are checked against the clips, and transitions against
// the states and parameters, so each must be complete before the next is read.
Result<std::shared_ptr<const AnimatorController>> Build(const Json& doc, const std::string& origin) {
    auto ctl = std::make_shared<AnimatorController>();
    if (!doc.is_object()) return MakeError(origin + ": expected an object");
    if (auto p = doc.find("parameters"); p != doc.end()) {
        if (!p->is_object()) return MakeError(origin + ": /parameters: expected an object");
        for (auto it = p->begin(); it != p->end(); ++it) {
            AnimParam param;
            param.name = it.key();
            // A parameter is either just its type, as in "bool", or an object with a type and an
            // optional default.
            std::string type = it->is_string() ? it->get<std::string>() : it->value("type", "");
            if (type == "bool") {
                param.type = AnimParamType::Bool;
            } else if (type == "trigger") {
                param.type = AnimParamType::Trigger;
            } else if (type == "float") {
                param.type = AnimParamType::Float;
            } else if (type == "int") {
                param.type = AnimParamType::Int;
            } else {
                return MakeError(origin + ": /parameters/" + it.key() + ": type must be bool, trigger, float or int");
            }
            if (it->is_object() && it->contains("default")) {
                const Json& d = (*it)["default"];
                // Kept as a float whatever the type, with true as 1, to match how Animator stores
                // its values.
                param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
            }
            ctl->parameters.push_back(param);
        }
    }
    if (auto c = doc.find("clips"); c != doc.end()) {
        for (auto it = c->begin(); it != c->end(); ++it) {
            std::string where = origin + ": /clips/" + it.key();
            AnimClip clip;
            clip.name = it.key();
            clip.loop = it->value("loop", false);
            for (size_t i = 0; i < it->value("curves", Json::array()).size(); ++i) {
                Result<AnimCurve> curve = ReadCurve((*it)["curves"][i], where + "/curves/" + std::to_string(i));
                if (!curve.ok()) return MakeError(curve.error());
                // Grows to the latest key of any curve: with curves ending at 1.5 and 2 the clip
                // lasts 2.
                clip.length = std::max(clip.length, curve->keys.back().time);
                clip.curves.push_back(std::move(*curve));
            }
            // A written length wins over the one found from the keys. Set to 3 for keys that end
            // at 2, it holds the last pose for a second before a loop starts over.
            clip.length = it->value("length", clip.length);
            ctl->clips[clip.name] = std::move(clip);
        }
    }
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_array() || states->empty()) {
        return MakeError(origin + ": /states: expected at least one state");
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        if (!s.is_object() || !s.contains("name")) return MakeError(origin + ": /states/" + std::to_string(i) + ": needs a name");
        AnimState state{s["name"].get<std::string>(), s.value("clip", ""), s.value("speed", 1.0f)};
        // A state may name no clip and then moves nothing, but a name that is given must exist.
        if (!state.clip.empty() && !ctl->FindClip(state.clip)) {
            return MakeError(origin + ": /states/" + std::to_string(i) + ": unknown clip '" + state.clip + "'");
        }
        ctl->states.push_back(state);
    }
    // Without a named default the first state listed is where playing starts.
    ctl->defaultState = doc.value("default", ctl->states.front().name);
    if (!ctl->FindState(ctl->defaultState)) return MakeError(origin + ": /default: unknown state '" + ctl->defaultState + "'");
    if (auto t = doc.find("transitions"); t != doc.end()) {
        for (size_t i = 0; i < t->size(); ++i) {
            const Json& j = (*t)[i];
            std::string where = origin + ": /transitions/" + std::to_string(i);
            AnimTransition tr;
            // Leaving out the origin makes the transition available from every state; Animator's
            // Bind expands it when it lists what may leave each state.
            tr.from = j.value("from", "Any");
            tr.to = j.value("to", "");
            if (tr.from != "Any" && !ctl->FindState(tr.from)) return MakeError(where + ": unknown state '" + tr.from + "'");
            if (!ctl->FindState(tr.to)) return MakeError(where + ": unknown state '" + tr.to + "'");
            if (j.contains("exitTime")) {
                // A separate flag, because an exit time of 0 is valid and differs from having
                // none. The value counts clip lengths, so 0.9 is nine tenths of the way through.
                tr.hasExitTime = true;
                tr.exitTime = j["exitTime"].get<float>();
            }
            tr.duration = j.value("duration", 0.0f);
            // Matters only to transitions from "Any": by default Bind leaves them out of the state
            // they lead to, so a condition that stays true does not restart it over and over.
            tr.canTransitionToSelf = j.value("toSelf", false);
            for (size_t k = 0; k < j.value("conditions", Json::array()).size(); ++k) {
                Result<AnimCondition> c = ReadCondition(j["conditions"][k], where + "/conditions/" + std::to_string(k), *ctl);
                if (!c.ok()) return MakeError(c.error());
                tr.conditions.push_back(*c);
            }
            ctl->transitions.push_back(std::move(tr));
        }
    }
    return std::shared_ptr<const AnimatorController>(std::move(ctl));
}
}  // namespace

// The value at a time, held at the first and last keys outside their range. Between keys at 0 and
// 2 with values 0 and 10, time 0.5 is a quarter of the way and gives 2.5, or about 1.56 when
// smooth. The search for the right pair needs the keys sorted by time.
Vector3 AnimCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            float span = b.time - a.time;
            float t = span > 0 ? (time - a.time) / span : 1.0f;
            // An on or off value is never blended: the earlier key holds until the later one is
            // reached.
            if (property == CurveProperty::Active) return t >= 1.0f ? b.value : a.value;
            if (smooth) t = Mathf::SmoothStep(0, 1, t);
            return Vector3::LerpUnclamped(a.value, b.value, t);
        }
    }
    return keys.back().value;
}

// An empty path means the animated object itself. If several curves match, the first one counts;
// null means the clip has no root motion.
const AnimCurve* AnimClip::RootPositionCurve() const {
    for (const AnimCurve& c : curves) {
        if (c.path.empty() && c.property == CurveProperty::LocalPosition) return &c;
    }
    return nullptr;
}

// The first state wins if two share a name. The pointer leads into the states vector, and Animator
// turns it back into an index, so the vector must not change once the controller is in use.
const AnimState* AnimatorController::FindState(std::string_view n) const {
    for (const AnimState& s : states) {
        if (s.name == n) return &s;
    }
    return nullptr;
}

const AnimClip* AnimatorController::FindClip(std::string_view n) const {
    auto it = clips.find(n);
    return it == clips.end() ? nullptr : &it->second;
}

const AnimParam* AnimatorController::FindParam(std::string_view n) const {
    for (const AnimParam& p : parameters) {
        if (p.name == n) return &p;
    }
    return nullptr;
}

namespace AnimatorControllers {
// Builds from text without touching the registry, so the result can be found by name only after a
// call to Register.
Result<std::shared_ptr<const AnimatorController>> Parse(std::string_view text, const std::string& origin) {
    Result<Json> doc = ParseJsonText(text, origin);
    if (!doc.ok()) return MakeError(doc.error());
    return Build(*doc, origin);
}

Result<std::shared_ptr<const AnimatorController>> Load(std::string_view name) {
    auto& reg = Registry();
    // Comes before the name check, so a registered controller is found even under a name that
    // could not be a file.
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    // The name becomes part of a path, so separators and ".." are refused to keep the lookup
    // within the animations folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return MakeError("'" + std::string(name) + "' is not a valid animator controller name");
    }
    std::string relative = "animations/" + std::string(name) + ".controller.json";
    std::optional<std::string> path = Assets::Find(relative);
    if (!path) return MakeError("no animator controller named '" + std::string(name) + "' (" + relative + ")");
    Result<SceneSource> source = LoadJsonFile(*path);
    if (!source.ok()) return MakeError(source.error());
    Result<std::shared_ptr<const AnimatorController>> ctl = Build(source->doc, source->origin);
    // Only successes are kept, so a later call after a failure looks for the file again.
    if (ctl.ok()) reg[std::string(name)] = *ctl;
    return ctl;
}

// Replaces whatever had the name, including a controller loaded from a file. Animators already
// playing the old one share ownership of it and keep it until their controller name changes.
void Register(std::string name, std::shared_ptr<const AnimatorController> controller) {
    Registry()[std::move(name)] = std::move(controller);
}
}  // namespace AnimatorControllers
