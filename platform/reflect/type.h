#pragma once
// Component types describe themselves once: their editor-set fields and the operations that buttons,
// wired actions, tween callbacks and delayed calls invoke by name.
//
//   static void describe(reflect::Type<CarController>& t)
//   {
//       t.field("speed", &CarController::speed).op("Forward", &CarController::Forward);
//   }
//   ...registered in the module's list: reflect::registerType<CarController>("CarController");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/value.h"

namespace reflect {

struct FieldInfo {
    std::string name;
    std::string kind; // what a scene file must give, for error messages
    std::function<void(core::Component&, const Json&, FieldContext&)> read;
    std::function<void(core::Component& to, const core::Component& from)> copy;
    std::function<void(core::Component&, const RemapTable&)> remap;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(core::Component&, const Value&)> invoke;
};

struct TypeInfo {
    std::string name;
    unsigned hooks = 0;
    std::function<std::unique_ptr<core::Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
};

namespace detail {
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
} // namespace detail

template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    template <class F>
    Type& field(std::string name, F T::*member)
    {
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<F>::kind,
            [member](core::Component& c, const Json& j, FieldContext& ctx) {
                FieldCodec<F>::read(static_cast<T&>(c).*member, j, ctx);
            },
            [member](core::Component& to, const core::Component& from) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            },
            [member](core::Component& c, const RemapTable& table) {
                FieldCodec<F>::remap(static_cast<T&>(c).*member, table);
            }});
        return *this;
    }

    template <class R, class C>
    Type& op(std::string name, R (C::*fn)())
    {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back(OpInfo{std::move(name), ArgKind::None,
                                   [fn](core::Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class R, class C, class A>
    Type& op(std::string name, R (C::*fn)(A))
    {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = detail::Plain<A>;
        info_.ops.push_back(OpInfo{std::move(name), detail::ArgTraits<Arg>::kind,
                                   [fn](core::Component& c, const Value& v) {
                                       (static_cast<T&>(c).*fn)(detail::ArgTraits<Arg>::get(v));
                                   }});
        return *this;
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
    TypeInfo& info_;
};

} // namespace reflect
