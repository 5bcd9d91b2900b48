/*
 * Searches the running world for a component by registered type name, root by root through
 * firstIn; one without type info cannot match.
 */
#include "platform/scene/find.h"

#include "platform/reflect/type.h"

namespace scene {

core::Component* findFirst(std::string_view typeName, bool includeInactive)
{
    auto named = [typeName](core::Component& c) { return c.typeInfo() && c.typeInfo()->name == typeName; };
    for (core::Object* root : core::world().roots())
        if (core::Component* c = detail::firstIn(*root, includeInactive, named))
            return c;
    return nullptr;
}

} // namespace scene
