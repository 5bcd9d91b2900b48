#pragma once
// Component types describe themselves once: their editor-set fields and the operations that buttons,
// wired actions, tween callbacks and delayed calls invoke by name.
//
//   static void describe(reflect::Type<CarController>& t)
//   {
//       t.field("speed", &CarController::speed).op("Forward", &CarController::Forward);
//   }
//   ...registered in the module's list: reflect::registerType<CarController>("CarController");
//
// An operation takes up to five arguments (int, float, bool, string, object: core::Object*). One name may
// be given several times with different parameters (overloads); a call picks the one its arguments fit
// (see TypeInfo::op). Static functions can be operations too (a class-wide operation):
//
//   t.op("Vibrate", &Vibration::vibrate).op("Vibrate", &Vibration::vibrateFor)      // () and (int)
//    .op("SetSprite", &Panel::setSpriteByName).op("SetSprite", &Panel::setSpriteFrom) // (string), (object)
//    .op("AddCoins", &CommonManager::AddCoins);                                        // static (int)
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/value.h"

namespace reflect {

namespace detail {
// Where a field lies in its component: the member pointer, kept as bytes, and the one small function per
// component type and field type that applies it. What is done with the field (read, copy, remap, peek)
// is one function per field type (FieldOps), not one per component type and field: the handlers were a
// third of the binary.
struct FieldPlace {
    void* (*locate)(core::Component&, const unsigned char* member) = nullptr;
    alignas(std::max_align_t) unsigned char member[16]{};

    void* in(core::Component& c) const { return locate(c, member); }
    const void* in(const core::Component& c) const { return locate(const_cast<core::Component&>(c), member); }
};
struct FieldOps {
    void (*read)(void* field, const Json&, FieldContext&);
    void (*copy)(void* to, const void* from);
    void (*remap)(void* field, const RemapTable&);
    Json (*peek)(const void* field);
};
} // namespace detail

// Each of a field's handlers is called as a function of the component: read(c, json, ctx), copy(to, from),
// remap(c, table), peek(c); a handler that is not set tests false.
struct FieldReader {
    detail::FieldPlace place;
    const detail::FieldOps* ops = nullptr;
    void operator()(core::Component& c, const Json& j, FieldContext& ctx) const { ops->read(place.in(c), j, ctx); }
    explicit operator bool() const { return ops != nullptr; }
};
struct FieldCopier {
    detail::FieldPlace place;
    const detail::FieldOps* ops = nullptr;
    void operator()(core::Component& to, const core::Component& from) const { ops->copy(place.in(to), place.in(from)); }
    explicit operator bool() const { return ops != nullptr; }
};
struct FieldRemapper {
    detail::FieldPlace place;
    const detail::FieldOps* ops = nullptr;
    void operator()(core::Component& c, const RemapTable& table) const { ops->remap(place.in(c), table); }
    explicit operator bool() const { return ops != nullptr; }
};
struct FieldPeeker {
    detail::FieldPlace place;
    const detail::FieldOps* ops = nullptr;
    Json operator()(const core::Component& c) const { return ops->peek(place.in(c)); }
    explicit operator bool() const { return ops != nullptr; }
};

struct FieldInfo {
    std::string name;
    std::string kind; // what a scene file must give, for error messages
    FieldReader read;
    FieldCopier copy;
    FieldRemapper remap;
    // The value for tools that show it (the inspector): numbers (enumerations as their integer), bools,
    // strings, and vectors and colours as arrays, as a scene file gives them; {"ref": path or null} for a
    // reference, {"asset": name or null} for a sprite or sound, {"count": n} for a list; null otherwise.
    FieldPeeker peek;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None; // its one parameter's kind; None when it takes none or several
    std::vector<ArgKind> params; // every parameter's kind, in order
    std::function<void(core::Component&, const Args&)> invoke; // a missing argument reads as its zero
};

// How well an operation's parameters fit a call's arguments: 0 not at all; 3 every argument as it is;
// 2 an int widened to a float or an empty argument read as zero; 1 one argument given to an operation
// without parameters (ignored, as a slider's value given to a plain button operation) or none given to an
// operation of one parameter (it reads zero).
int fit(const OpInfo& op, const Args& args);

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr; // the C++ type registered under the name
    unsigned hooks = 0;
    std::function<std::unique_ptr<core::Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view fieldName) const;
    // The first operation of that name (any parameters), or null.
    const OpInfo* op(std::string_view opName) const;
    // The operation of that name that the arguments fit best (the first registered among equals), or null.
    const OpInfo* op(std::string_view opName, const Args& args) const;
    // What the operations of that name take, for messages: "no argument or a string".
    std::string overloadsOf(std::string_view opName) const;
};

namespace detail {
// {"ref": path} for an object or component reference ({"ref": null} when empty).
Json peekHandle(const core::Handled* target);

template <class F>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};

template <class F>
Json peekValue(const F& v)
{
    if constexpr (std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, double> ||
                  std::is_same_v<F, bool> || std::is_same_v<F, std::string>)
        return v;
    else if constexpr (std::is_enum_v<F>)
        return static_cast<int>(v); // as a scene file gives it
    else if constexpr (std::is_same_v<F, core::Vec2>)
        return Json::array({v.x, v.y});
    else if constexpr (std::is_same_v<F, core::Vec3>)
        return Json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<F, core::Color>)
        return Json::array({v.r, v.g, v.b, v.a});
    else if constexpr (requires {
                           v.get();
                           v.id();
                       })
        return peekHandle(v.get()); // core::Ref
    else if constexpr (requires { v->name(); })
        return Json{{"asset", v ? Json(v->name()) : Json()}}; // a sprite, a sound clip
    else if constexpr (IsList<F>::value)
        return Json{{"count", v.size()}};
    else
        return nullptr;
}

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Value& v) { return std::holds_alternative<int>(v) ? std::get<int>(v) : 0; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Value& v)
    {
        if (std::holds_alternative<int>(v))
            return static_cast<float>(std::get<int>(v));
        return std::holds_alternative<float>(v) ? std::get<float>(v) : 0.0f;
    }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Value& v) { return std::holds_alternative<bool>(v) && std::get<bool>(v); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const Value& v)
    {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    }
};
template <>
struct ArgTraits<core::Object*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static core::Object* get(const Value& v)
    {
        return std::holds_alternative<core::Ref<core::Object>>(v) ? std::get<core::Ref<core::Object>>(v).get()
                                                                  : nullptr;
    }
};
template <class A>
using Plain = std::remove_cvref_t<A>;

template <class T, class F>
void* locateField(core::Component& c, const unsigned char* member)
{
    F T::*m = nullptr;
    std::memcpy(&m, member, sizeof m);
    return &(static_cast<T&>(c).*m);
}
template <class F>
struct FieldOpsOf {
    static void read(void* f, const Json& j, FieldContext& ctx) { FieldCodec<F>::read(*static_cast<F*>(f), j, ctx); }
    static void copy(void* to, const void* from) { *static_cast<F*>(to) = *static_cast<const F*>(from); }
    static void remap(void* f, const RemapTable& table) { FieldCodec<F>::remap(*static_cast<F*>(f), table); }
    static Json peek(const void* f) { return peekValue(*static_cast<const F*>(f)); }
    static constexpr FieldOps ops{read, copy, remap, peek};
};
// Adds the field to the type's list (out of line: one copy, not one per field).
void addField(TypeInfo& info, std::string name, const char* kind, const FieldPlace& place, const FieldOps* ops);

// Calls f with each argument converted to its parameter's type; a missing one reads as its zero.
template <class... A, std::size_t... I, class F>
void apply(const Args& v, std::index_sequence<I...>, F&& f)
{
    static const Value none;
    f(ArgTraits<Plain<A>>::get(I < v.size() ? v[I] : none)...);
}
} // namespace detail

template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    template <class F>
    Type& field(std::string name, F T::*member)
    {
        static_assert(sizeof member <= sizeof detail::FieldPlace::member);
        detail::FieldPlace place;
        place.locate = &detail::locateField<T, F>;
        std::memcpy(place.member, &member, sizeof member);
        detail::addField(info_, std::move(name), FieldCodec<F>::kind, place, &detail::FieldOpsOf<F>::ops);
        return *this;
    }

    template <class R, class C, class... A>
    Type& op(std::string name, R (C::*fn)(A...))
    {
        static_assert(std::is_base_of_v<C, T>);
        return add<A...>(std::move(name), [fn](core::Component& c, const Args& v) {
            detail::apply<A...>(v, std::index_sequence_for<A...>{},
                                [&](auto&&... a) { (static_cast<T&>(c).*fn)(std::forward<decltype(a)>(a)...); });
        });
    }

    template <class R, class C, class... A>
    Type& op(std::string name, R (C::*fn)(A...) const)
    {
        static_assert(std::is_base_of_v<C, T>);
        return add<A...>(std::move(name), [fn](core::Component& c, const Args& v) {
            detail::apply<A...>(v, std::index_sequence_for<A...>{},
                                [&](auto&&... a) { (static_cast<const T&>(c).*fn)(std::forward<decltype(a)>(a)...); });
        });
    }

    // A class-wide operation: a static function, called whatever component instance is named.
    template <class R, class... A>
    Type& op(std::string name, R (*fn)(A...))
    {
        return add<A...>(std::move(name), [fn](core::Component&, const Args& v) {
            detail::apply<A...>(v, std::index_sequence_for<A...>{},
                                [&](auto&&... a) { fn(std::forward<decltype(a)>(a)...); });
        });
    }

    // Takes over a base class's fields and operations (call first).
    template <class Base>
    Type& base()
    {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo inherited;
        Type<Base> b(inherited);
        Base::describe(b);
        for (auto& f : inherited.fields)
            info_.fields.push_back(std::move(f));
        for (auto& o : inherited.ops)
            info_.ops.push_back(std::move(o));
        return *this;
    }

private:
    template <class... A>
    Type& add(std::string name, std::function<void(core::Component&, const Args&)> invoke)
    {
        static_assert(sizeof...(A) <= kMaxArgs, "an operation takes at most five arguments");
        std::vector<ArgKind> params{detail::ArgTraits<detail::Plain<A>>::kind...};
        ArgKind one = params.size() == 1 ? params[0] : ArgKind::None;
        info_.ops.push_back(OpInfo{std::move(name), one, std::move(params), std::move(invoke)});
        return *this;
    }

    TypeInfo& info_;
};

} // namespace reflect
