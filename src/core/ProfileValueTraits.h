// Field types of the profile that the automation interface and
// scene files carry: texts that may be null.
#pragma once
#include <optional>
#include <string>

#include "platform/engine/Reflection.h"

template <>
struct ValueTraits<std::optional<std::string>> {
    static Json ToJson(const std::optional<std::string>& v, RefResolver&) { return v ? Json(*v) : Json(nullptr); }
    static Status FromJson(const Json& j, std::optional<std::string>& out, RefResolver&) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return MakeError("expected a string or null, got " + j.dump());
        out = j.get<std::string>();
        return {};
    }
};
