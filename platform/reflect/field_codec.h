#pragma once
// How a field type is read from a scene file and fixed up when objects are copied. Modules specialise
// FieldCodec for their own asset types (sprites, sound clips, templates).
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace core {
class Object;
class Component;
} // namespace core

namespace reflect {

using Json = nlohmann::json;

// What a field reader can ask of the loader. Errors thrown with fail() carry the file, object path,
// component and field the loader is at.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    // An asset the value names (a sprite, a sound clip, a template) that is not there or cannot be used.
    // A scene file goes on without it: the loader logs the problem with its place and what happens instead
    // (`instead`: "it is drawn as nothing"), and the caller leaves the field empty. Elsewhere (a live edit,
    // a strict load) it is an error like any other.
    virtual void missingAsset(const std::string& problem, const char* instead)
    {
        (void)instead;
        fail(problem);
    }
    // Resolves an object path once every object of the file exists ("" or null means none).
    virtual void resolveObject(const std::string& path, std::function<void(core::Object*)> assign) = 0;
    // The root object of a template (assets/templates/<name>.json), loaded once and kept.
    virtual core::Object* templateRoot(const std::string& name) = 0;
    // The folder of the shipped assets (assets/).
    virtual std::string assetRoot() const = 0;
};

// Old object or component -> its copy, used when a template or scene object is cloned.
using RemapTable = std::map<core::Handled*, core::Handled*>;

template <class T, class Enable = void>
struct FieldCodec; // no codec: the field type cannot be set from a scene file

#define TY_SIMPLE_CODEC(TYPE, KIND, CHECK)                                                                             \
    template <>                                                                                                        \
    struct FieldCodec<TYPE> {                                                                                          \
        static constexpr const char* kind = KIND;                                                                      \
        static void read(TYPE& out, const Json& j, FieldContext& ctx)                                                  \
        {                                                                                                              \
            if (!(CHECK))                                                                                              \
                ctx.fail(std::string("expected ") + KIND + ", found " + j.dump());                                     \
            out = j.get<TYPE>();                                                                                       \
        }                                                                                                              \
        static void remap(TYPE&, const RemapTable&) {}                                                                 \
    };

// Numbers outside the field's range are refused: converting them would be undefined (float) or wrap (int).
TY_SIMPLE_CODEC(int, "an integer",
                j.is_number_integer() && (j.is_number_unsigned() ? j.get<std::uint64_t>() <= 2147483647u
                                                                 : j.get<std::int64_t>() >= -2147483647 - 1 &&
                                                                       j.get<std::int64_t>() <= 2147483647))
TY_SIMPLE_CODEC(float, "a number", j.is_number() && std::abs(j.get<double>()) <= 3.4028234663852886e38)
TY_SIMPLE_CODEC(double, "a number", j.is_number())
TY_SIMPLE_CODEC(bool, "true or false", j.is_boolean())
TY_SIMPLE_CODEC(std::string, "a string", j.is_string())
#undef TY_SIMPLE_CODEC

void readVector(float* out, int count, const Json& j, FieldContext& ctx, const char* kind);

template <>
struct FieldCodec<core::Vec2> {
    static constexpr const char* kind = "[x, y]";
    static void read(core::Vec2& v, const Json& j, FieldContext& ctx) { readVector(&v.x, 2, j, ctx, kind); }
    static void remap(core::Vec2&, const RemapTable&) {}
};
template <>
struct FieldCodec<core::Vec3> {
    static constexpr const char* kind = "[x, y, z]";
    static void read(core::Vec3& v, const Json& j, FieldContext& ctx) { readVector(&v.x, 3, j, ctx, kind); }
    static void remap(core::Vec3&, const RemapTable&) {}
};
// Colours are [r, g, b, a] in 0..1 or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<core::Color> {
    static constexpr const char* kind = "a colour ([r, g, b, a] or \"#rrggbbaa\")";
    static void read(core::Color& c, const Json& j, FieldContext& ctx);
    static void remap(core::Color&, const RemapTable&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "an integer (enumeration)";
    static void read(E& e, const Json& j, FieldContext& ctx)
    {
        if (!j.is_number_integer())
            ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
        e = static_cast<E>(j.get<int>());
    }
    static void remap(E&, const RemapTable&) {}
};

// Object references: the path of an object in the same file; component references: the path of the
// object that holds a component of the field's type, or {"object": path, "index": n} for its n-th one
// (from 0, in the order of the object's components).
void remapHandle(core::HandleId& id, const RemapTable& table);
// The index-th component of the object for which isType holds; null when there are fewer.
core::Component* findComponentOfType(core::Object& object, const std::function<bool(core::Component*)>& isType,
                                     int index = 0);
// The load error for a component reference that finds nothing: what was expected, what the object has.
std::string missingComponent(core::Object& object, const std::string& path, const std::string& typeName, int index,
                             const std::function<bool(core::Component*)>& isType);
// A component type's scene-file name ("Button"), or its C++ name when it is not registered.
std::string componentTypeLabel(const TypeInfo* registered, const std::type_info& type);

template <class T>
struct FieldCodec<core::Ref<T>> {
    static constexpr const char* kind =
        std::is_same_v<T, core::Object>
            ? "an object path, {\"template\": name} or null"
            : "an object path, {\"object\": path, \"index\": n}, {\"template\": name} or null";
    static void read(core::Ref<T>& ref, const Json& j, FieldContext& ctx)
    {
        if (j.is_null()) {
            ref.reset();
            return;
        }
        int index = 0;
        const Json* at = &j;
        if (j.is_object() && j.contains("object")) {
            const Json& n = j.contains("index") ? j["index"] : Json(0);
            if (!j["object"].is_string() || !n.is_number_integer() || n.get<int>() < 0 || j.size() > 2 ||
                (j.size() == 2 && !j.contains("index")))
                ctx.fail("expected {\"object\": path, \"index\": n} with n = 0, 1, ..., found " + j.dump());
            if constexpr (std::is_same_v<T, core::Object>)
                ctx.fail("an object reference is a path; {\"object\": ..., \"index\": n} names a component");
            index = n.get<int>();
            at = &j["object"];
        }
        auto assign = [&ref, &ctx, index](core::Object* o, const std::string& path) {
            if constexpr (std::is_same_v<T, core::Object>) {
                (void)ctx, (void)path, (void)index; // only component references can fail here
                ref = o;
            } else {
                auto isType = [](core::Component* c) { return dynamic_cast<T*>(c) != nullptr; };
                auto* c = dynamic_cast<T*>(findComponentOfType(*o, isType, index));
                if (!c)
                    ctx.fail(missingComponent(*o, path, componentTypeLabel(core::TypeSlot<T>::info, typeid(T)), index,
                                              isType));
                ref = c;
            }
        };
        if (j.is_object() && j.contains("template") && j["template"].is_string()) {
            std::string name = j["template"].get<std::string>();
            core::Object* root = ctx.templateRoot(name);
            if (root)
                assign(root, "template " + name);
            else
                ref = nullptr; // a template that cannot be used: logged by the loader, the field stays empty
            return;
        }
        if (!at->is_string())
            ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
        std::string path = at->get<std::string>();
        ctx.resolveObject(path, [assign, path](core::Object* o) { assign(o, path); });
    }
    static void remap(core::Ref<T>& ref, const RemapTable& table)
    {
        core::HandleId id = ref.id();
        remapHandle(id, table);
        if (id == ref.id())
            return;
        ref = static_cast<T*>(core::resolveHandle(id));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kind = "a list";
    static void read(std::vector<T>& list, const Json& j, FieldContext& ctx)
    {
        if (!j.is_array())
            ctx.fail(std::string("expected a list of ") + FieldCodec<T>::kind + ", found " + j.dump());
        list.clear();
        list.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(list[i], j[i], ctx); // vector is sized up front: references stay valid
    }
    static void remap(std::vector<T>& list, const RemapTable& table)
    {
        for (T& item : list)
            FieldCodec<T>::remap(item, table);
    }
};

// std::vector<bool> packs its bits, so its elements are not bool& and take a codec of their own.
template <>
struct FieldCodec<std::vector<bool>> {
    static constexpr const char* kind = "a list";
    static void read(std::vector<bool>& list, const Json& j, FieldContext& ctx)
    {
        if (!j.is_array())
            ctx.fail(std::string("expected a list of true or false, found ") + j.dump());
        list.assign(j.size(), false);
        for (std::size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            FieldCodec<bool>::read(b, j[i], ctx);
            list[i] = b;
        }
    }
    static void remap(std::vector<bool>&, const RemapTable&) {}
};

} // namespace reflect
