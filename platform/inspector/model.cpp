// What the inspector shows and changes: the tree's rows, the selected object's field rows, and the edits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/inspector/inspector.h"

namespace inspector {
namespace {

using reflect::Json;

// Setting a field the way the scene loader does, without a file behind it.
class LiveContext final : public reflect::FieldContext {
public:
    // Must not return, so it throws; write() catches this and logs the message as the reason for
    // the refusal.
    [[noreturn]] void fail(const std::string& message) override { throw std::invalid_argument(message); }
    void resolveObject(const std::string&, std::function<void(core::Object*)>) override
    {
        throw std::invalid_argument("the inspector sets no references");
    }
    core::Object* templateRoot(const std::string&) override { return nullptr; }
    std::string assetRoot() const override { return {}; }
};

// Up to three decimals, trailing zeros dropped: 1.5, 300, 0.125.
std::string number(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    // "%.3f" puts a point before the zeros, so only decimals are cut: "300.000" becomes "300."
    // here and "300" below, never "3".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.0004 prints as "-0.000" and would otherwise end up as "-0".
    return s == "-0" ? "0" : s;
}

// Turns a value into the text shown in a row and in the log. Integers are tested before numbers in
// general, since an integer passes both tests and would lose nothing but its exactness as a
// double.
std::string show(const Json& j)
{
    if (j.is_number_integer())
        return std::to_string(j.get<long long>());
    if (j.is_number())
        return number(j.get<double>());
    if (j.is_boolean())
        return j.get<bool>() ? "true" : "false";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + s + "\"" at -O2.
    if (j.is_string()) {
        std::string out(1, '"');
        out.append(j.get_ref<const std::string&>()).push_back('"');
        return out;
    }
    if (j.is_array()) {
        std::string out(1, '[');
        for (const auto& v : j) {
            if (out.size() > 1)
                out.append(", ");
            out.append(show(v));
        }
        out.push_back(']');
        return out;
    }
    // References, assets and lists arrive as small objects marked by their key: {"ref": null}
    // shows "none", {"count": 2} shows "2 items".
    if (j.is_object()) {
        if (j.contains("ref"))
            return j["ref"].is_null() ? std::string("none") : std::string("-> ").append(j["ref"].get<std::string>());
        if (j.contains("asset"))
            return j["asset"].is_null() ? "none" : j["asset"].get<std::string>();
        if (j.contains("count"))
            return std::to_string(j["count"].get<long long>()) + (j["count"] == 1 ? " item" : " items");
    }
    // Null and objects with none of these keys end here, which includes a field that offers no way
    // to read it.
    return "-";
}

// A step that moves a value visibly: 10 on hundreds (canvas positions), 1 on tens, 0.1 below.
double stepFor(double v, bool whole)
{
    if (whole)
        return 1;
    const double m = std::abs(v);
    // Works on the size without the sign: -250 steps by 10, 32 by 1 and 1.5 by 0.1.
    return m >= 100 ? 10 : m >= 10 ? 1 : 0.1;
}

FieldRow heading(std::string label)
{
    FieldRow r;
    r.label = std::move(label);
    return r;
}

// Fills in what a row shows, but gives it no `get` or `set`. A row left like that is for reading
// only: nudge and flip find no current value and return false.
FieldRow valueRow(std::string label, const Json& v, int depth, std::string where)
{
    FieldRow r;
    r.label = std::move(label);
    r.depth = depth;
    r.where = std::move(where);
    r.number = v.is_number();
    r.flag = v.is_boolean();
    r.value = show(v);
    if (r.number)
        r.step = stepFor(v.get<double>(), v.is_number_integer());
    return r;
}

// A row per element of a vector or colour, each writing the whole value back with its element changed.
void addElements(std::vector<FieldRow>& rows, const Json& v, const std::string& where, bool colour,
                 const std::function<Json()>& get, const std::function<void(const Json&)>& set)
{
    static const char* const xyz[] = {"x", "y", "z", "w"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    for (std::size_t i = 0; i < v.size() && i < 4; ++i) {
        const std::string name = colour ? rgba[i] : xyz[i];
        FieldRow e = valueRow(name, v[i], 2, where + "." + name);
        // A fixed step for the range 0..1, so twenty taps cross it; the step by size would be too
        // coarse.
        if (colour)
            e.step = 0.05;
        // Reads the whole value again at each call, so changing x and then y from the same set of
        // rows keeps both changes.
        e.get = [get, i] {
            const Json all = get();
            return all.is_array() && i < all.size() ? all[i] : Json();
        };
        e.set = [get, set, i, colour](const Json& x) {
            Json all = get();
            // The value may have become unreadable or shorter since the row was made; throwing
            // turns that into a logged refusal instead of an index past the end.
            if (!all.is_array() || i >= all.size())
                throw std::invalid_argument("the value changed its shape");
            all[i] = colour ? Json(std::clamp(x.get<double>(), 0.0, 1.0)) : x;
            set(all);
        };
        rows.push_back(std::move(e));
    }
}

// Adds the row for one value and, for an array of numbers, a row per element below it. The value
// is read once here for display; the closures are kept for later edits.
void addValue(std::vector<FieldRow>& rows, std::string label, const std::string& where, bool colour,
              std::function<Json()> get, std::function<void(const Json&)> set)
{
    const Json v = get();
    FieldRow r = valueRow(std::move(label), v, 1, where);
    // The test for empty matters because all_of is true on an empty array. A list that arrives as
    // a count is no array, so it gets no element rows.
    const bool numbers =
        v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    // An array's own row stays without `get` and `set`; it is changed through its element rows.
    // Strings, references and assets get no closures at all, so they are shown but not changed.
    if (r.number || r.flag) {
        r.get = get;
        r.set = set;
    }
    rows.push_back(r);
    if (numbers && set)
        addElements(rows, v, where, colour, get, set);
}

// Keeps the first n elements: with n = 2 a scale of (1, 2, 1) becomes [1, 2].
Json vec(core::Vec3 v, int n)
{
    Json j = Json::array({v.x, v.y, v.z});
    j.erase(j.begin() + n, j.end());
    return j;
}

// Elements missing from j are taken from `keep`, so writing the scale [2, 3] over (1, 1, 5) gives
// (2, 3, 5) and z survives.
core::Vec3 vecOf(const Json& j, core::Vec3 keep)
{
    const float* old = &keep.x;
    float out[3];
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = i < j.size() ? j[i].get<float>() : old[i];
    return {out[0], out[1], out[2]};
}

void objectRows(std::vector<FieldRow>& rows, core::Object& object)
{
    // The path is taken when the rows are made, so after a rename or a move the log shows the old
    // one until they are made again.
    const std::string path = object.path();
    core::WeakRef<core::Object> ref(&object);
    // Rows can outlive the object, so each closure goes through this weak reference. The exception
    // does not reach the caller of nudge or flip: current() turns it into null and write() into a
    // refusal.
    auto alive = [ref]() -> core::Object& {
        core::Object* o = ref.get();
        if (!o)
            throw std::invalid_argument("the object is gone");
        return *o;
    };
    rows.push_back(heading("Object"));
    addValue(
        rows, "active", path + " active", false, [alive] { return Json(alive().activeSelf()); },
        [alive](const Json& v) { alive().setActive(v.get<bool>()); });
    // Built by valueRow alone, so the tag is shown but cannot be changed.
    rows.push_back(valueRow("tag", Json(object.tag()), 1, path + " tag"));

    rows.push_back(heading("Transform"));
    addValue(
        rows, "position", path + " position", false, [alive] { return vec(alive().transform().localPosition(), 3); },
        [alive](const Json& v) {
            core::Transform& t = alive().transform();
            t.setLocalPosition(vecOf(v, t.localPosition()));
        });
    addValue(
        rows, "rotation", path + " rotation", false, [alive] { return Json(alive().transform().localEulerAngles().z); },
        [alive](const Json& v) {
            core::Transform& t = alive().transform();
            // The row holds only z, so the other two angles are read back first and written
            // unchanged.
            core::Vec3 e = t.localEulerAngles();
            e.z = v.get<float>();
            t.setLocalEulerAngles(e);
        });
    addValue(
        rows, "scale", path + " scale", false, [alive] { return vec(alive().transform().localScale(), 2); },
        [alive](const Json& v) {
            core::Transform& t = alive().transform();
            t.setLocalScale(vecOf(v, t.localScale()));
        });
}

void componentRows(std::vector<FieldRow>& rows, core::Object& object, core::Component& c)
{
    const reflect::TypeInfo* type = c.typeInfo();
    // A component without reflection data still gets a heading and its "enabled" row, under its
    // own type name.
    const std::string typeName = type ? type->name : c.typeName();
    rows.push_back(heading(typeName));
    const std::string where = object.path() + " " + typeName;
    core::WeakRef<core::Component> ref(&c);
    auto alive = [ref]() -> core::Component& {
        core::Component* live = ref.get();
        if (!live)
            throw std::invalid_argument("the component is gone");
        return *live;
    };
    addValue(
        rows, "enabled", where + " enabled", false, [alive] { return Json(alive().enabled()); },
        [alive](const Json& v) { alive().setEnabled(v.get<bool>()); });
    if (!type)
        return;
    for (const reflect::FieldInfo& f : type->fields) {
        // The closures keep this pointer, so the type's field list must stay in place for as long
        // as the rows are used.
        const reflect::FieldInfo* field = &f;
        auto get = [alive, field] { return field->peek ? field->peek(alive()) : Json(); };
        auto set = [alive, field](const Json& v) {
            LiveContext ctx;
            field->read(alive(), v, ctx);
        };
        // The kind's text decides the treatment: one starting with "a colour" gets r, g, b, a rows
        // held within 0..1, the rest x, y, z, w.
        addValue(rows, f.name, where + "." + f.name, f.kind.rfind("a colour", 0) == 0, get, set);
    }
}

// Counts an object as its own ancestor, which is what makes the selected object unfold its own
// children.
bool ancestorOf(const core::Object* maybe, const core::Object* of)
{
    for (const core::Object* o = of; o; o = o->parent())
        if (o == maybe)
            return true;
    return false;
}

void addTreeRows(std::vector<TreeRow>& rows, core::Object& o, int depth, core::Object* selected)
{
    // An object without children is never unfolded, so a true flag means that child rows follow
    // directly.
    const bool unfold = selected && ancestorOf(&o, selected) && !o.children().empty();
    rows.push_back({&o, depth, !o.children().empty(), unfold});
    if (unfold)
        for (core::Object* child : o.children())
            addTreeRows(rows, *child, depth + 1, selected);
}

// The row's value now; null when it cannot be read (its object is gone).
Json current(const FieldRow& row)
{
    try {
        return row.get ? row.get() : Json();
    } catch (const std::exception&) {
        return Json();
    }
}

// Passes a value to the row's setter and returns whether it was accepted. An exception from the
// setter is logged with its reason. On success the log shows the value read back, not the one
// asked for: an alpha of -0.5 is logged as 0.
bool write(const FieldRow& row, const Json& value)
{
    if (!row.set)
        return false;
    try {
        row.set(value);
    } catch (const std::exception& e) {
        core::log("inspector: ", row.where, " refused ", show(value), ": ", e.what());
        return false;
    }
    core::log("inspector: ", row.where, " = ", show(current(row)));
    return true;
}

} // namespace

std::vector<TreeRow> treeRows(core::World& world, core::Object* selected)
{
    std::vector<TreeRow> rows;
    for (core::Object* root : world.roots())
        addTreeRows(rows, *root, 0, selected);
    return rows;
}

std::vector<FieldRow> fieldRows(core::Object& object)
{
    std::vector<FieldRow> rows;
    objectRows(rows, object);
    for (const auto& c : object.components())
        componentRows(rows, object, *c);
    return rows;
}

bool nudge(const FieldRow& row, double steps)
{
    if (!row.number)
        return false;
    // Starts from the field as it is now, not from the text in the row, since the running game may
    // have changed it meanwhile.
    const Json now = current(row);
    if (!now.is_number())
        return false;
    // Whole values are added as integers, so they never pass through a double; a part of a step is
    // rounded to the nearest whole.
    if (now.is_number_integer())
        return write(row, Json(now.get<long long>() + std::llround(steps * row.step)));
    // Rounded to the step's decimals, so ten taps of 0.1 land on a whole number and not 0.9999999.
    const double next = std::round((now.get<double>() + steps * row.step) * 1000.0) / 1000.0;
    return write(row, Json(next));
}

bool flip(const FieldRow& row)
{
    if (!row.flag)
        return false;
    const Json now = current(row);
    if (!now.is_boolean())
        return false;
    return write(row, Json(!now.get<bool>()));
}

} // namespace inspector
