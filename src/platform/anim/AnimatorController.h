// Animation state machines as data: parameters, clips of transform curves,
// states and transitions. Controllers live in
// assets/animations/<name>.controller.json (see docs/architecture.md,
// "Animation") or are registered from code.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"

enum class AnimParamType { Bool, Trigger, Float, Int };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

struct AnimKey {
    float time = 0;
    Vector3 value;
};

struct AnimCurve {
    std::string path;  // child path from the animated object; "" is the object itself
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<AnimKey> keys;  // sorted by time
    bool smooth = false;        // ease in and out between keys instead of linear
    Vector3 Sample(float time) const;
};

struct AnimClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimCurve> curves;
    // The root curve's position moves the object instead of setting it, when
    // the animator applies root motion.
    const AnimCurve* RootPositionCurve() const;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state
    float duration = 0;     // cross-fade seconds
    bool canTransitionToSelf = false;
};

struct AnimState {
    std::string name;
    std::string clip;  // empty: a state that holds the pose
    float speed = 1;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimParam> parameters;
    std::map<std::string, AnimClip, std::less<>> clips;
    std::vector<AnimState> states;
    std::string defaultState;
    std::vector<AnimTransition> transitions;

    const AnimState* FindState(std::string_view stateName) const;
    const AnimClip* FindClip(std::string_view clipName) const;
    const AnimParam* FindParam(std::string_view paramName) const;
};

namespace AnimatorControllers {
// From JSON text; errors name the origin and the place.
Result<std::shared_ptr<const AnimatorController>> Parse(std::string_view text, const std::string& origin);
// By name: registered ones first, then assets/animations/<name>.controller.json.
Result<std::shared_ptr<const AnimatorController>> Load(std::string_view name);
void Register(std::string name, std::shared_ptr<const AnimatorController> controller);
}  // namespace AnimatorControllers
