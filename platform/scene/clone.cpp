/*
 * Copies an object tree in two passes: copyTree creates the objects and components and records
 * each source with its copy, and cloneInto then redirects the copied references through that
 * table. The second pass has to wait until the whole tree exists, since a field may refer to an
 * object copied later. Both run inside a batch, which holds back waking.
 */
#include "platform/scene/clone.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene.h"

namespace scene {
namespace {
struct Copied {
    core::Component* copy;
    const reflect::TypeInfo* type;
};

core::Object& copyTree(core::World& world, core::Object& source, core::Object* parent, reflect::RemapTable& remap,
                       std::vector<Copied>& copied)
{
    core::Object& object = world.createObject(source.name(), parent);
    object.setTag(source.tag());
    // The object's own flag, not its state in the hierarchy: under another parent the copy follows
    // that parent.
    object.setActive(source.activeSelf());
    core::Transform& t = object.transform();
    t.setLocalPosition(source.transform().localPosition());
    t.setLocalRotation(source.transform().localRotation());
    t.setLocalScale(source.transform().localScale());
    remap[&source] = &object;
    for (const auto& c : source.components()) {
        const reflect::TypeInfo* type = c->typeInfo();
        if (!type) {
            core::log("copy of ", source.path(), ": a ", c->typeName(), " is not a registered type; left out");
            continue;
        }
        core::Component* copy = reflect::addComponent(object, *type);
        copy->setEnabled(c->enabled());
        for (const auto& field : type->fields)
            field.copy(*copy, *c);
        remap[c.get()] = copy;
        copied.push_back({copy, type});
    }
    for (core::Object* child : source.children())
        copyTree(world, *child, &object, remap, copied);
    return object;
}
} // namespace

core::Object& cloneInto(core::World& world, core::Object& source, core::Object* parent)
{
    reflect::RemapTable remap;
    std::vector<Copied> copied;
    world.beginBatch();
    core::Object& root = copyTree(world, source, parent, remap, copied);
    // References inside the copied tree follow to the copies; references outside stay.
    for (const Copied& c : copied)
        for (const auto& field : c.type->fields)
            field.remap(*c.copy, remap);
    world.endBatch();
    return root;
}

core::World& templateLibrary()
{
    // Made on the first call and never deleted, so it is still there while other statics are
    // destroyed at exit.
    static core::World* library = [] {
        auto* w = new core::World(false);
        w->beginBatch(); // kept open: template objects never wake
        return w;
    }();
    return *library;
}

core::Object& instantiate(core::Object& source, core::Vec3 worldPosition, core::Quat worldRotation,
                          core::Object* parent)
{
    core::World& world = core::world();
    world.beginBatch();
    core::Object& copy = cloneInto(world, source, parent);
    // World placement replaces the copied local position and rotation while the outer batch is
    // still open, so components wake with the object already in its place; the local scale stays
    // as copied.
    copy.transform().setPosition(worldPosition);
    copy.transform().setRotation(worldRotation);
    world.endBatch();
    return copy;
}

core::Object& instantiate(core::Object& source, core::Object* parent)
{
    return cloneInto(core::world(), source, parent);
}

} // namespace scene
