#pragma once
// Finding components across the running scene, in scene order: root objects in order, each object before
// its children, an object's components in order.
//
//   auto* manager = scene::findFirst<SettingsManager>();       // null when the scene has none
//   core::Component* any = scene::findFirst("SettingsManager"); // by its scene-file name
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace scene {

namespace detail {
template <class F>
core::Component* firstIn(core::Object& object, bool includeInactive, const F& matches)
{
    if (!includeInactive && !object.activeInHierarchy())
        return nullptr;
    for (const auto& c : object.components())
        if (matches(*c) && (includeInactive || c->isActiveAndEnabled()))
            return c.get();
    for (core::Object* child : object.children())
        if (core::Component* found = firstIn(*child, includeInactive, matches))
            return found;
    return nullptr;
}
} // namespace detail

// The first enabled component of type T (or a type derived from it) on an active object; with
// includeInactive, also disabled ones and those on inactive objects. Null when there is none.
template <class T>
T* findFirst(bool includeInactive = false)
{
    for (core::Object* root : core::world().roots())
        if (core::Component* c = detail::firstIn(*root, includeInactive,
                                                 [](core::Component& x) { return dynamic_cast<T*>(&x) != nullptr; }))
            return dynamic_cast<T*>(c);
    return nullptr;
}

// The same by registered type name (exactly that type).
core::Component* findFirst(std::string_view typeName, bool includeInactive = false);

} // namespace scene
