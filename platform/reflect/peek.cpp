/*
 * Gives tools a {"ref": path} value for a handle's target, a component being shown by its object's
 * path.
 */
#include "platform/core/object.h"
#include "platform/reflect/type.h"

namespace reflect::detail {

Json peekHandle(const core::Handled* target)
{
    if (const auto* object = dynamic_cast<const core::Object*>(target))
        return Json{{"ref", object->path()}};
    if (const auto* component = dynamic_cast<const core::Component*>(target))
        return Json{{"ref", component->object().path()}};
    // A null target fails both casts and ends here.
    return Json{{"ref", nullptr}};
}

} // namespace reflect::detail
