/*
 * Routes a pointer event to components. findHandler climbs from the hit object to the first one
 * with an active component that handles the event, and deliver then calls that event's virtual on
 * the object's components. Both rely on handles, which reads the type's override bits before
 * asking a filter.
 */
#include "platform/ui/pointer_events.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer.h"

namespace ui {
namespace {

using Handler = void (core::Component::*)(const core::PointerEvent&);
// PointerEventKind indexes this table and kNames, so both must keep the enum's order: Drag, value
// 6, picks onDrag.
constexpr Handler kHandlers[] = {&core::Component::onPointerDown,  &core::Component::onPointerUp,
                                 &core::Component::onPointerClick, &core::Component::onPointerEnter,
                                 &core::Component::onPointerExit,  &core::Component::onBeginDrag,
                                 &core::Component::onDrag,         &core::Component::onEndDrag};
constexpr const char* kNames[] = {"onPointerDown", "onPointerUp", "onPointerClick", "onPointerEnter",
                                  "onPointerExit", "onBeginDrag", "onDrag",         "onEndDrag"};

} // namespace

bool handles(const core::Component& component, PointerEventKind kind)
{
    // The component's type records which pointer virtuals it overrides (core::Component::hooksOf).
    if (!(component.hooks() & (1u << (core::Component::kFirstPointerHookBit + static_cast<int>(kind)))))
        return false;
    // A filter can only narrow the answer, since a type without the override has already been
    // refused.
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
    // Enabled state is left to the call loop, so a component that an earlier handler enables still
    // gets the event, while one added meanwhile does not.
    for (const auto& c : object.components())
        if (handles(*c, kind))
            targets.emplace_back(c.get());
    Handler fn = kHandlers[static_cast<int>(kind)];
    detail::CurrentPointerScope scope(event); // operations these handlers call can ask for the pointer
    for (const auto& ref : targets) {
        // The Ref gives null once an earlier handler has destroyed the component.
        core::Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        core::World::guarded(*c, kNames[static_cast<int>(kind)], [&] { (c->*fn)(event); });
    }
}

} // namespace ui
