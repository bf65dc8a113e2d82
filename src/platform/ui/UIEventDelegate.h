// An operation bound in a scene file: on the target object, the component
// of the named type, the operation of that name, called through the
// registry with an optional argument. Buttons (click, press, release),
// sliders (change) and tweens (finished) hold lists of them.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

class GameObject;

// A raw JSON value as a field (the delegate's argument).
template <>
struct ValueTraits<Json> {
    static Json ToJson(const Json& v, RefResolver&) { return v; }
    static Status FromJson(const Json& j, Json& out, RefResolver&) {
        out = j;
        return {};
    }
};

struct UIEventDelegate {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Json argument;  // null: the operation takes no argument

    static void Reflect(RecordBuilder<UIEventDelegate>& r);

    // Calls the operation; a missing target, component or operation, or a
    // failing call, is logged with the names involved and answers the error.
    Status Execute() const;
    static void ExecuteAll(const std::vector<UIEventDelegate>& list);
};
