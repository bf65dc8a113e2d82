/*
 * Keeps the table of reflected component types and answers questions about them, following base
 * types where needed. Type records are owned by the name map and indexed by C++ type, and Base()
 * links them into a chain that the field, operation and IsA queries walk. The JSON readers at the
 * end check values before turning them into floats and colours.
 */
#include "platform/engine/Reflection.h"

#include <cmath>
#include <map>

#include "platform/engine/Component.h"

namespace {
// byName owns the records; byType only points at them. The transparent std::less<> lets Find
// search by string_view without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}
}  // namespace

namespace TypeRegistry {
void Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = Reg();
    TypeInfo* raw = info.get();
    r.byType[raw->type] = raw;
    // Moving the unique_ptr leaves the record at the same address, so the pointer stored in byType
    // stays good.
    r.byName[raw->name] = std::move(info);
}

const TypeInfo* Find(std::string_view name) {
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Find(std::type_index type) {
    auto it = Reg().byType.find(type);
    return it == Reg().byType.end() ? nullptr : it->second;
}

// typeid on a reference gives the object's dynamic type, so a base reference still finds the
// derived record.
const TypeInfo* Of(const Component& component) { return Find(std::type_index(typeid(component))); }

std::vector<const TypeInfo*> All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Reg().byName) out.push_back(info.get());
    return out;
}
}  // namespace TypeRegistry

// A baseType of void marks the end of the chain. A base that is not registered also gives null and
// ends it.
const TypeInfo* TypeInfo::Base() const { return baseType == typeid(void) ? nullptr : TypeRegistry::Find(baseType); }

// The search starts at the most derived type, so its field wins over a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const OpInfo& o : t->ops) {
            if (o.name == op) return &o;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t == &other) return true;
    }
    return false;
}

// Each base is inserted at the front, so base fields come before derived ones. A name declared at
// two levels appears twice.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain) {
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    }
    return out;
}

namespace detail {
// Elements are written as they pass, so a failure midway leaves the earlier ones changed: [1, "x",
// 3] sets out[0] and then fails. Entries past the array's length keep the caller's values.
Status FloatsFromJson(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string count = minCount == maxCount ? std::to_string(minCount)
                                                 : std::to_string(minCount) + " to " + std::to_string(maxCount);
        return MakeError("expected an array of " + count + " numbers, got " + j.dump());
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            return MakeError("expected finite numbers, got " + j.dump());
        }
        out[i] = j[i].get<float>();
    }
    return {};
}
}  // namespace detail

Status ValueTraits<Color>::FromJson(const Json& j, Color& out, RefResolver&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // Only hex digits get past this test, so the stoi calls below cannot throw. "#FF8000"
        // gives bytes 255, 128 and 0, with alpha 255.
        if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return MakeError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
        }
        auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
        out = Color::FromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return {};
    }
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    Status s = detail::FloatsFromJson(j, f, 3, 4);
    if (s.ok()) out = {f[0], f[1], f[2], f[3]};
    return s;
}
