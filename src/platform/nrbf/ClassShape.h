// The shape of one serialisable class: its full type name and its members in
// file order. Only string and 32-bit integer members exist in our saves.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace nrbf {

enum class MemberKind { String, Int32 };

struct MemberShape {
    std::string name;
    MemberKind kind;
};

struct ClassShape {
    std::string className;
    std::vector<MemberShape> members;
};

// A member's value: null (strings only), a string, or an int.
using Value = std::variant<std::monostate, std::string, int32_t>;

}  // namespace nrbf
