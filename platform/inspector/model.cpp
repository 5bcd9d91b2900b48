#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/inspector/inspector.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/raycast.h"

namespace inspector {
namespace {

// Setting a field the way the scene loader does, without a file behind it.
class LiveContext final : public reflect::FieldContext {
public:
    [[noreturn]] void fail(const std::string& message) override { throw std::invalid_argument(message); }
    void resolveObject(const std::string&, std::function<void(core::Object*)>) override
    {
        throw std::invalid_argument("the inspector sets no references");
    }
    core::Object* templateRoot(const std::string&) override { return nullptr; }
    std::string assetRoot() const override { return {}; }
};

std::string show(const reflect::Json& j)
{
    if (j.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", j.get<double>());
        return text;
    }
    if (j.is_string())
        return "\"" + j.get<std::string>() + "\"";
    if (j.is_array()) {
        std::string out = "[";
        for (const auto& v : j)
            out += (out.size() > 1 ? ", " : "") + show(v);
        return out + "]";
    }
    return j.dump();
}

bool ancestorOf(const core::Object* maybe, const core::Object* of)
{
    for (const core::Object* o = of; o; o = o->parent())
        if (o == maybe)
            return true;
    return false;
}

void addRows(std::vector<TreeRow>& rows, core::Object& o, int depth, core::Object* selected)
{
    rows.push_back({&o, depth, !o.children().empty()});
    // Unfold the way to the selection, and the selection itself.
    if (selected && ancestorOf(&o, selected))
        for (core::Object* child : o.children())
            addRows(rows, *child, depth + 1, selected);
}

} // namespace

std::vector<TreeRow> treeRows(core::World& world, core::Object* selected)
{
    std::vector<TreeRow> rows;
    for (core::Object* root : world.roots())
        addRows(rows, *root, 0, selected);
    return rows;
}

std::vector<FieldRow> fieldRows(core::Object& object)
{
    std::vector<FieldRow> rows;
    for (const auto& c : object.components()) {
        const reflect::TypeInfo* type = c->typeInfo();
        FieldRow heading;
        heading.label = type ? type->name : c->typeName();
        rows.push_back(heading);
        if (!type)
            continue;
        for (const reflect::FieldInfo& f : type->fields) {
            FieldRow row;
            row.component = c.get();
            row.field = &f;
            row.label = f.name;
            const reflect::Json v = f.peek ? f.peek(*c) : reflect::Json();
            row.number = v.is_number();
            row.flag = v.is_boolean();
            row.value = v.is_null() ? f.kind : show(v);
            rows.push_back(row);
        }
    }
    return rows;
}

bool nudge(core::Component& component, const reflect::FieldInfo& field, double delta)
{
    if (!field.peek)
        return false;
    const reflect::Json now = field.peek(component);
    if (!now.is_number())
        return false;
    LiveContext ctx;
    if (now.is_number_integer())
        field.read(component, reflect::Json(now.get<long long>() + static_cast<long long>(std::lround(delta))), ctx);
    else
        field.read(component, reflect::Json(now.get<double>() + delta), ctx);
    return true;
}

bool flip(core::Component& component, const reflect::FieldInfo& field)
{
    if (!field.peek)
        return false;
    const reflect::Json now = field.peek(component);
    if (!now.is_boolean())
        return false;
    LiveContext ctx;
    field.read(component, reflect::Json(!now.get<bool>()), ctx);
    return true;
}

core::Object* pick(core::Vec2 screenPoint)
{
    if (core::Object* ui = ui::raycastUi(screenPoint))
        return ui;
    render::Camera* camera = render::Camera::main();
    if (!camera)
        return nullptr;
    const core::Vec3 world = camera->screenToWorld(screenPoint);
    std::vector<core::Object*> hits = physics::objectsAtPoint({world.x, world.y});
    if (hits.empty())
        return nullptr;
    // Nearest the camera among the colliders there.
    return *std::min_element(hits.begin(), hits.end(), [](core::Object* a, core::Object* b) {
        return a->transform().position().z < b->transform().position().z;
    });
}

} // namespace inspector
