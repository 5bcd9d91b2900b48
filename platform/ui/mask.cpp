/*
 * Tests a world point against the masks above an object, walking up its parents until one excludes
 * it.
 */
#include "platform/ui/mask.h"

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/rect.h"

namespace ui {

void Mask::describe(reflect::Type<Mask>& t) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }

bool insideMasks(const core::Object& object, core::Vec2 world)
{
    for (const core::Object* o = object.parent(); o; o = o->parent()) {
        auto* mask = o->getComponent<Mask>();
        if (!mask || !mask->enabled())
            continue;
        Rect* r = o->getComponent<Rect>();
        // An enabled mask whose object has no Rect clips nothing.
        if (r && !r->containsWorld(world))
            return false;
    }
    return true;
}

} // namespace ui
