/*
 * Reads vectors and colours from JSON, and supplies the untemplated work behind the codecs for
 * object and component references. Readers check the shape of a value before converting it, and
 * rely on ctx.fail() not returning. A component reference is looked up with findComponentOfType,
 * and missingComponent words the error when that gives null; remapHandle later redirects the
 * handles of copies.
 */
#include "platform/reflect/field_codec.h"

#include <cstdio>

#include "platform/core/object.h"
#include "platform/reflect/registry.h"
#include "platform/reflect/type.h"

namespace reflect {

void readVector(float* out, int count, const Json& j, FieldContext& ctx, const char* kind)
{
    // With count 2 only two numbers pass; with count 3, two or three do.
    if (!j.is_array() || static_cast<int>(j.size()) < 2 || static_cast<int>(j.size()) > count)
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(j.size())) {
            out[i] = 0; // a missing z is 0
            continue;
        }
        if (!j[static_cast<std::size_t>(i)].is_number())
            ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
}

void FieldCodec<core::Color>::read(core::Color& c, const Json& j, FieldContext& ctx)
{
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        bool ok = s.size() == 7 || s.size() == 9;
        if (ok && s[0] == '#') {
            // Without alpha digits a keeps its 255: "#ff8000" gives n = 3 and r, g, b = 255, 128,
            // 0, stored as about 1, 0.5, 0 with alpha 1.
            n = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
            ok = (s.size() == 7 && n == 3) || (s.size() == 9 && n == 4);
        } else {
            ok = false;
        }
        if (!ok)
            ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    // The last 1 makes a three-number colour opaque.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
        v[i] = j[i].get<float>();
    }
    c = {v[0], v[1], v[2], v[3]};
}

void remapHandle(core::HandleId& id, const RemapTable& table)
{
    core::Handled* target = core::resolveHandle(id);
    if (!target)
        return;
    // A target absent from the table was not copied along, so the handle keeps pointing at the
    // original.
    auto it = table.find(target);
    if (it != table.end())
        id = it->second->handleId();
}

core::Component* findComponentOfType(core::Object& object, const std::function<bool(core::Component*)>& isType,
                                     int index)
{
    // index drops only on a match, since && skips index-- otherwise: index 1 passes over the first
    // match and returns the second.
    for (const auto& c : object.components())
        if (isType(c.get()) && index-- == 0)
            return c.get();
    return nullptr;
}

std::string missingComponent(core::Object& object, const std::string& path, const std::string& typeName, int index,
                             const std::function<bool(core::Component*)>& isType)
{
    // The count separates an index that is too high from a type the object lacks altogether.
    int count = 0;
    std::string has;
    for (const auto& c : object.components()) {
        count += isType(c.get()) ? 1 : 0;
        has += (has.empty() ? "" : ", ") + c->typeName();
    }
    if (count > 0)
        return "object '" + path + "' has " + std::to_string(count) + " component" + (count == 1 ? "" : "s") +
               " of type " + typeName + ", so index " + std::to_string(index) + " names none (count from 0)";
    return "object '" + path + "' has no component of type " + typeName +
           ", which this field expects (it has: " + (has.empty() ? "no components" : has) + ")";
}

std::string componentTypeLabel(const TypeInfo* registered, const std::type_info& type)
{
    return registered ? registered->name : cppTypeName(type);
}

} // namespace reflect
