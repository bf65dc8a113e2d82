// One registry of component types: their names, fields and operations. It
// serves scene loading (fields set by name, references resolved by path),
// interface buttons and named delayed calls (operations called by name) and
// the automation interface (get, set, call).
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Quaternion.h"

using Json = nlohmann::json;

class Component;
class GameObject;
class Object;
template <typename T>
class Ref;

// Turns a reference path from a data file or a command into an object.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object named by `path`, or an error naming the path.
    virtual Result<GameObject*> Resolve(const std::string& path) = 0;
    // The text that names `object` for output (its path).
    virtual std::string PathOf(const GameObject* object) = 0;
};

// Conversion of one field type to and from JSON. Specialised below for the
// basic types and in the headers of the modules that add field types.
template <typename T, typename Enable = void>
struct ValueTraits;

// Each hook has a bit of its own, so a set is the sum of its members: Update with LateUpdate is 1
// + 4 = 5. A new hook must take the next free power of two.
enum class HookFlags : uint32_t {
    None = 0,
    Update = 1,
    FixedUpdate = 2,
    LateUpdate = 4,
};
inline HookFlags operator|(HookFlags a, HookFlags b) {
    return static_cast<HookFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
// True when the two sets share at least one bit. Asking for None gives false for any set, since
// nothing can overlap with 0.
inline bool HasHook(HookFlags set, HookFlags f) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0;
}

// One field with its type erased. Both functions cast the void pointer straight to the registering
// type, without any base adjustment, so the address passed in must be that of an object of that
// type.
struct FieldInfo {
    std::string name;
    std::function<Json(const void* self, RefResolver& resolver)> get;
    std::function<Status(void* self, const Json& value, RefResolver& resolver)> set;
    // Tells callers to leave the field out when they save. The setter still exists for such a
    // field and answers with an error, so calling it does no harm.
    bool readOnly = false;
};

struct OpInfo {
    std::string name;
    // Number of parameters, counted from the method's signature at registration.
    int arity = 0;
    // Arguments: nothing or null for none, the value for one, an array for more.
    std::function<Result<Json>(void* self, const Json& args, RefResolver& resolver)> call;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so typeid(void) stands for "not set". A baseType
    // that still holds it means base() was not called.
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    // Lets a component be matched by a base type as well as its own. Prefab overrides use it to
    // pick the nth component of a type on an object.
    std::function<bool(const Component*)> isInstance;
    HookFlags hooks = HookFlags::None;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    // Lookups search this type, then its registered bases.
    const FieldInfo* FindField(std::string_view field) const;
    const OpInfo* FindOp(std::string_view op) const;
    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    // Every field of the type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

namespace TypeRegistry {
void Add(std::unique_ptr<TypeInfo> info);
const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(std::type_index type);
// The most derived registered type of a component.
const TypeInfo* Of(const Component& component);
std::vector<const TypeInfo*> All();
}  // namespace TypeRegistry

// Goes by the static type T. To describe a component through a base reference, use
// TypeRegistry::Of instead.
template <typename T>
const TypeInfo* TypeOf() {
    return TypeRegistry::Find(std::type_index(typeid(T)));
}

namespace detail {
// The storable form of a parameter type: const std::string& becomes std::string, which can sit in
// a tuple and selects the right ValueTraits.
template <typename T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// Lets addOp tell object references, for which null is a real value, from other argument types.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

// Lets ArgsFromJson keep a one-element array whole when the parameter is itself a list.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// One argument is given as its value (or as a one-element array, unless the
// argument itself is a list); several as an array.
template <typename Tuple, size_t... I>
Status ArgsFromJson(Tuple& args, const Json& json, RefResolver& r, std::index_sequence<I...>) {
    // Holds the first error. Later calls of the lambda see it and return at once, so the slots
    // after a bad argument keep their initial values.
    Status status;
    constexpr size_t n = sizeof...(I);
    auto one = [&](auto& slot, size_t index) {
        using Arg = Plain<decltype(slot)>;
        if (!status.ok()) return;
        const Json* v = &json;
        if constexpr (n == 1) {
            // For an int parameter both 5 and [5] give 5. For std::vector<int>, [5] stays a list
            // of one. A Vector3 given as [1, 2, 3] has size 3 and is not unwrapped, while [[1, 2,
            // 3]] is.
            if (json.is_array() && json.size() == 1 && !IsVector<Arg>::value) v = &json[0];
        } else {
            // Indexing a const JSON array past its end is undefined. It is in range here because
            // addOp has already checked that the array holds exactly n elements.
            v = &json[index];
        }
        status = ValueTraits<Arg>::FromJson(*v, slot, r);
        // Arguments are counted from 1 in messages, so index 0 is reported as "argument 1".
        if (!status.ok()) status = MakeError("argument " + std::to_string(index + 1) + ": " + status.error());
    };
    (one(std::get<I>(args), I), ...);
    return status;
}
}  // namespace detail

// Fills in a TypeInfo through chained calls. The info must outlive the builder, but the builder
// itself may go once registration ends: the stored closures capture member pointers, functions and
// names, never the builder.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Only the base's type index is stored here. The base needs its own registration for lookups
    // to go on into it.
    template <typename Base>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        info_.baseType = std::type_index(typeid(Base));
        return *this;
    }

    // Owner is deduced apart from T because a pointer to an inherited member has the base class in
    // its type. V, the member's type, selects the conversion used in both directions.
    template <typename Owner, typename V>
    TypeBuilder& field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const void* self, RefResolver& r) {
            return ValueTraits<V>::ToJson(static_cast<const T*>(self)->*member, r);
        };
        // Writes straight into the member, with no code of the component told of the change. Use
        // property() when a change must have an effect.
        f.set = [member](void* self, const Json& value, RefResolver& r) {
            return ValueTraits<V>::FromJson(value, static_cast<T*>(self)->*member, r);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through functions (a property).
    template <typename Get, typename Set>
    TypeBuilder& property(std::string name, Get getter, Set setter) {
        using V = detail::Plain<std::invoke_result_t<Get, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](const void* self, RefResolver& r) {
            return ValueTraits<V>::ToJson(std::invoke(getter, *static_cast<const T*>(self)), r);
        };
        // The value is converted into a temporary first, so the setter runs only on complete
        // input. The temporary starts as V{}, so a record given with some keys missing reaches the
        // setter with defaults there, whereas field() would keep the current values.
        f.set = [setter](void* self, const Json& value, RefResolver& r) -> Status {
            V v{};
            Status s = ValueTraits<V>::FromJson(value, v, r);
            if (s.ok()) std::invoke(setter, *static_cast<T*>(self), v);
            return s;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <typename Get>
    TypeBuilder& readonly(std::string name, Get getter) {
        using V = detail::Plain<std::invoke_result_t<Get, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.readOnly = true;
        f.get = [getter](const void* self, RefResolver& r) {
            return ValueTraits<V>::ToJson(std::invoke(getter, *static_cast<const T*>(self)), r);
        };
        // The message needs its own copy of the name, because f is moved into the list below.
        f.set = [n = f.name](void*, const Json&, RefResolver&) -> Status {
            return MakeError("field '" + n + "' is read-only");
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <typename Owner, typename R, typename... Args>
    TypeBuilder& op(std::string name, R (Owner::*method)(Args...)) {
        return addOp<R, Args...>(std::move(name), [method](T& self, Args... a) -> R { return (self.*method)(a...); });
    }
    // A const method has a different pointer type and would not match the overload above, hence
    // the twin.
    template <typename Owner, typename R, typename... Args>
    TypeBuilder& op(std::string name, R (Owner::*method)(Args...) const) {
        return addOp<R, Args...>(std::move(name), [method](T& self, Args... a) -> R { return (self.*method)(a...); });
    }

private:
    // Wraps a method as a function from JSON to JSON: check the argument count, convert the
    // arguments into a tuple, call, then convert the result. R and Args are given by op(), and
    // only the callable's type is deduced.
    template <typename R, typename... Args, typename F>
    TypeBuilder& addOp(std::string name, F fn) {
        OpInfo o;
        o.name = std::move(name);
        o.arity = static_cast<int>(sizeof...(Args));
        o.call = [fn, opName = o.name](void* self, const Json& args, RefResolver& r) -> Result<Json> {
            // The tuple owns the arguments for the length of the call, so reference parameters
            // bind to its elements. Each plain argument type must therefore be
            // default-constructible.
            std::tuple<detail::Plain<Args>...> values{};
            // With two or more parameters the array must have exactly that length; null or a bare
            // value is refused here. With no parameters, whatever was passed is ignored.
            if constexpr (sizeof...(Args) > 1) {
                if (!args.is_array() || args.size() != sizeof...(Args)) {
                    return MakeError("operation '" + opName + "' takes " + std::to_string(sizeof...(Args)) +
                                     " arguments as a JSON array");
                }
            }
            if constexpr (sizeof...(Args) > 0) {
                // Null is the empty object reference; for any other argument
                // it means none was given.
                constexpr bool nullIsAValue =
                    sizeof...(Args) == 1 && (detail::IsRef<detail::Plain<Args>>::value && ...);
                // This comes before the conversion, so a single string or list parameter refuses
                // null here even though its ValueTraits would read null as empty.
                if (args.is_null() && !nullIsAValue) return MakeError("operation '" + opName + "' needs an argument");
                Status s = detail::ArgsFromJson(values, args, r, std::index_sequence_for<Args...>{});
                if (!s.ok()) return MakeError("operation '" + opName + "': " + s.error());
            }
            T& obj = *static_cast<T*>(self);
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... a) { fn(obj, a...); }, values);
                return Json(nullptr);
            } else if constexpr (std::is_same_v<detail::Plain<R>, Status>) {
                // An operation that failed says so to its caller, not as a value.
                Status outcome = std::apply([&](auto&... a) { return fn(obj, a...); }, values);
                if (!outcome.ok()) return MakeError("operation '" + opName + "' failed: " + outcome.error());
                return Json(nullptr);
            } else {
                // When R is a reference this only binds to it, and the value is converted without
                // first being copied.
                R result = std::apply([&](auto&... a) { return fn(obj, a...); }, values);
                return ValueTraits<detail::Plain<R>>::ToJson(result, r);
            }
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    TypeInfo& info_;
};

// ---- Value conversions for the basic field types ----

template <>
struct ValueTraits<bool> {
    static Json ToJson(bool v, RefResolver&) { return v; }
    static Status FromJson(const Json& j, bool& out, RefResolver&) {
        if (j.is_boolean()) { out = j.get<bool>(); return {}; }
        // Integers count as booleans, with 0 false and anything else true. A float such as 1.0 is
        // refused.
        if (j.is_number_integer()) { out = j.get<int64_t>() != 0; return {}; }
        return MakeError("expected a boolean, got " + j.dump());
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json ToJson(T v, RefResolver&) { return v; }
    static Status FromJson(const Json& j, T& out, RefResolver&) {
        // Tested first because is_number_integer() is also true for unsigned values, and reading
        // one above the int64_t maximum as signed would wrap. For uint8_t, 255 passes and 256 is
        // out of range.
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())) { out = static_cast<T>(j.get<uint64_t>()); return {}; }
            return OutOfRange(j);
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            // std::in_range compares by mathematical value, so -1 is refused for an unsigned T and
            // not turned into a huge number.
            if (std::in_range<T>(v)) { out = static_cast<T>(v); return {}; }
            return OutOfRange(j);
        }
        if (j.is_number_float()) {
            // Whole numbers only, and only those the type holds (the cast of
            // any other is undefined).
            const double d = j.get<double>();
            // Also turns away NaN, which differs from itself. Infinity equals its own floor and is
            // caught by the range test below.
            if (d != std::floor(d)) return MakeError("expected an integer, got " + j.dump());
            // For int, digits is 31 and end is 2147483648.0. The power of two is exact as a
            // double, whereas the maximum of a 64-bit type would round up to it, and a test
            // against that maximum would let one value too many through.
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);  // first value beyond the type
            if (d < static_cast<double>(std::numeric_limits<T>::min()) || d >= end) return OutOfRange(j);
            out = static_cast<T>(d);
            return {};
        }
        if (j.is_boolean()) { out = j.get<bool>() ? 1 : 0; return {}; }
        return MakeError("expected an integer, got " + j.dump());
    }
    static Error OutOfRange(const Json& j) {
        return MakeError("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json ToJson(T v, RefResolver&) { return v; }
    static Status FromJson(const Json& j, T& out, RefResolver&) {
        // A number beyond the type's range would arrive as infinity and turn
        // every sum it takes part in (a physics step) into NaN.
        if (j.is_number() && std::isfinite(j.get<T>())) { out = j.get<T>(); return {}; }
        return MakeError("expected a finite number, got " + j.dump());
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Enumerations travel as integers in both directions; the names of their values are not
    // understood.
    static Json ToJson(T v, RefResolver&) { return static_cast<int>(v); }
    static Status FromJson(const Json& j, T& out, RefResolver&) {
        if (j.is_number_integer()) { out = static_cast<T>(j.get<int>()); return {}; }
        return MakeError("expected an enumeration value (integer), got " + j.dump());
    }
};

template <>
struct ValueTraits<std::string> {
    static Json ToJson(const std::string& v, RefResolver&) { return v; }
    static Status FromJson(const Json& j, std::string& out, RefResolver&) {
        if (j.is_string()) { out = j.get<std::string>(); return {}; }
        // Null reads as the empty string, so a data file can clear a text field with it.
        if (j.is_null()) { out.clear(); return {}; }
        return MakeError("expected a string, got " + j.dump());
    }
};

template <typename T>
struct ValueTraits<std::vector<T>> {
    static Json ToJson(const std::vector<T>& v, RefResolver& r) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(ValueTraits<T>::ToJson(e, r));
        return a;
    }
    static Status FromJson(const Json& j, std::vector<T>& out, RefResolver& r) {
        if (j.is_null()) { out.clear(); return {}; }
        if (!j.is_array()) return MakeError("expected an array, got " + j.dump());
        // Elements go into a separate list that replaces the old one only when all have been
        // converted, so a bad element leaves the field as it was. T must be default-constructible,
        // and a record element starts from its defaults.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            Status s = ValueTraits<T>::FromJson(j[i], values[i], r);
            // Each level adds its own position in front, so a fault in a list within a list reads
            // like "[2]: [0]: expected ...".
            if (!s.ok()) return MakeError("[" + std::to_string(i) + "]: " + s.error());
        }
        out = std::move(values);
        return {};
    }
};

// Plain records nested in components (for example an axle of a vehicle):
// types with `static void Reflect(RecordBuilder<T>&)`.
template <typename T>
class RecordBuilder {
public:
    // The same pair of closures as TypeBuilder::field, but for members that T declares itself: the
    // pointer type V T::* does not deduce from an inherited member.
    template <typename V>
    RecordBuilder& field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const void* self, RefResolver& r) {
            return ValueTraits<V>::ToJson(static_cast<const T*>(self)->*member, r);
        };
        f.set = [member](void* self, const Json& value, RefResolver& r) {
            return ValueTraits<V>::FromJson(value, static_cast<T*>(self)->*member, r);
        };
        fields.push_back(std::move(f));
        return *this;
    }
    std::vector<FieldInfo> fields;
};

template <typename T>
const std::vector<FieldInfo>& RecordFields() {
    // Built on first use and then shared by every conversion of T. Reflect therefore runs once per
    // record type and must not depend on a particular object.
    static const std::vector<FieldInfo> fields = [] {
        RecordBuilder<T> b;
        T::Reflect(b);
        // The explicit move matters: b.fields is a member of a local, not a local, so a plain
        // return would copy it.
        return std::move(b.fields);
    }();
    return fields;
}

// Holds for types with a suitable static Reflect. It is what lets such records serve as fields,
// list elements or arguments without a ValueTraits of their own.
template <typename T>
concept ReflectedRecord = requires(RecordBuilder<T>& b) { T::Reflect(b); };

template <ReflectedRecord T>
struct ValueTraits<T> {
    static Json ToJson(const T& v, RefResolver& r) {
        Json o = Json::object();
        for (const FieldInfo& f : RecordFields<T>()) o[f.name] = f.get(&v, r);
        return o;
    }
    // Only the keys present are written, and members that are not named keep their values. Keys
    // are applied one by one, so when one fails those before it have already taken effect, unlike
    // in the list conversion.
    static Status FromJson(const Json& j, T& out, RefResolver& r) {
        if (!j.is_object()) return MakeError("expected an object, got " + j.dump());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = nullptr;
            // The loop runs to the end, so if a name was registered twice the later entry is used.
            for (const FieldInfo& f : RecordFields<T>()) {
                if (f.name == it.key()) field = &f;
            }
            if (!field) return MakeError("unknown field '" + it.key() + "'");
            Status s = field->set(&out, it.value(), r);
            if (!s.ok()) return MakeError(it.key() + ": " + s.error());
        }
        return {};
    }
};

// ---- Math types: vectors as arrays, rotations as Euler degrees [x, y, z]
// (or a quaternion [x, y, z, w]), colours as [r, g, b, a] or "#RRGGBB[AA]".

namespace detail {
Status FloatsFromJson(const Json& j, float* out, size_t minCount, size_t maxCount);
}

template <>
struct ValueTraits<Vector2> {
    static Json ToJson(Vector2 v, RefResolver&) { return Json::array({v.x, v.y}); }
    static Status FromJson(const Json& j, Vector2& out, RefResolver&) {
        float f[2] = {0, 0};
        Status s = detail::FloatsFromJson(j, f, 2, 2);
        if (s.ok()) out = {f[0], f[1]};
        return s;
    }
};

template <>
struct ValueTraits<Vector3> {
    static Json ToJson(Vector3 v, RefResolver&) { return Json::array({v.x, v.y, v.z}); }
    static Status FromJson(const Json& j, Vector3& out, RefResolver&) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough, so a 2D position can be given as [x, y]. The buffer starts at
        // zero, which is what z keeps when only two are given.
        Status s = detail::FloatsFromJson(j, f, 2, 3);
        if (s.ok()) out = {f[0], f[1], f[2]};
        return s;
    }
};

template <>
struct ValueTraits<Vector4> {
    static Json ToJson(Vector4 v, RefResolver&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static Status FromJson(const Json& j, Vector4& out, RefResolver&) {
        float f[4] = {0, 0, 0, 0};
        Status s = detail::FloatsFromJson(j, f, 4, 4);
        if (s.ok()) out = {f[0], f[1], f[2], f[3]};
        return s;
    }
};

template <>
struct ValueTraits<Quaternion> {
    // Writes Euler degrees for people to read. SceneLoader writes the four components itself when
    // it saves an object's rotation.
    static Json ToJson(Quaternion q, RefResolver&) {
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
    static Status FromJson(const Json& j, Quaternion& out, RefResolver&) {
        float f[4] = {0, 0, 0, 0};
        Status s = detail::FloatsFromJson(j, f, 3, 4);
        if (!s.ok()) return s;
        // The number of elements decides the meaning: [0, 90, 0] is a turn of 90 degrees about y,
        // [0, 0, 0, 1] the identity quaternion. Four numbers are normalised because typed values
        // are rarely of exact unit length.
        out = j.size() == 4 ? Quaternion::Normalize({f[0], f[1], f[2], f[3]}) : Quaternion::Euler(f[0], f[1], f[2]);
        return {};
    }
};

template <>
struct ValueTraits<Color> {
    static Json ToJson(Color c, RefResolver&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static Status FromJson(const Json& j, Color& out, RefResolver&);
};

template <>
struct ValueTraits<Rect> {
    static Json ToJson(Rect v, RefResolver&) { return Json::array({v.x, v.y, v.width, v.height}); }
    static Status FromJson(const Json& j, Rect& out, RefResolver&) {
        float f[4] = {0, 0, 0, 0};
        Status s = detail::FloatsFromJson(j, f, 4, 4);
        if (s.ok()) out = {f[0], f[1], f[2], f[3]};
        return s;
    }
};
