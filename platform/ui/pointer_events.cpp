#include "platform/ui/pointer_events.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace ui {
namespace {

using Handler = void (core::Component::*)(const core::PointerEvent&);
constexpr Handler kHandlers[] = {&core::Component::onPointerDown,  &core::Component::onPointerUp,
                                 &core::Component::onPointerClick, &core::Component::onPointerEnter,
                                 &core::Component::onPointerExit,  &core::Component::onBeginDrag,
                                 &core::Component::onDrag,         &core::Component::onEndDrag};
constexpr const char* kNames[] = {"onPointerDown", "onPointerUp",  "onPointerClick", "onPointerEnter",
                                  "onPointerExit", "onBeginDrag", "onDrag",         "onEndDrag"};

// Which pointer virtuals a component's dynamic type overrides, one bit per PointerEventKind. The concrete
// type is unknown here (components come from every module and from scene files), so this compares the
// final overrider in the object's vtable with core::Component's own empty function, using GCC's bound
// member function extraction (the project builds with GCC only). Cached per type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Raw = void (*)(core::Component*, const core::PointerEvent&);
unsigned probeOverrides(core::Component& c)
{
    const Raw base[] = {(Raw)(&core::Component::onPointerDown),  (Raw)(&core::Component::onPointerUp),
                        (Raw)(&core::Component::onPointerClick), (Raw)(&core::Component::onPointerEnter),
                        (Raw)(&core::Component::onPointerExit),  (Raw)(&core::Component::onBeginDrag),
                        (Raw)(&core::Component::onDrag),         (Raw)(&core::Component::onEndDrag)};
    unsigned mask = 0;
    for (int i = 0; i < 8; ++i)
        if ((Raw)(c.*kHandlers[i]) != base[i])
            mask |= 1u << i;
    return mask;
}
#pragma GCC diagnostic pop

unsigned overrides(const core::Component& c)
{
    static std::unordered_map<std::type_index, unsigned> cache;
    auto [it, fresh] = cache.try_emplace(std::type_index(typeid(c)), 0u);
    if (fresh)
        it->second = probeOverrides(const_cast<core::Component&>(c));
    return it->second;
}

} // namespace

bool handles(const core::Component& component, PointerEventKind kind)
{
    if (!(overrides(component) & (1u << static_cast<int>(kind))))
        return false;
    if (auto* filter = dynamic_cast<const PointerEventFilter*>(&component))
        return filter->handlesPointerEvent(kind);
    return true;
}

core::Object* findHandler(core::Object* from, PointerEventKind kind)
{
    for (core::Object* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && handles(*c, kind))
                return o;
    return nullptr;
}

void deliver(core::Object& object, PointerEventKind kind, const core::PointerEvent& event)
{
    // Handles, not pointers: a handler may destroy or add components.
    std::vector<core::Ref<core::Component>> targets;
    for (const auto& c : object.components())
        if (handles(*c, kind))
            targets.emplace_back(c.get());
    Handler fn = kHandlers[static_cast<int>(kind)];
    for (const auto& ref : targets) {
        core::Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        core::World::guarded(*c, kNames[static_cast<int>(kind)], [&] { (c->*fn)(event); });
    }
}

} // namespace ui
