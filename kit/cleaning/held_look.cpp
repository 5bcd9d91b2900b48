/*
 * Switches a cleaning tool between its held and put-away look, with the caller's `own` carrying
 * the tool's picture from one call to the other.
 */
#include "kit/cleaning/held_look.h"

#include "services/common/extension_methods.h"

namespace kit::cleaning {

using services::common::ExtensionMethods;

void showHeld(core::Object& tool, const HeldLook& look, render::SpriteRef& own)
{
    if (look.particle)
        look.particle->object().setActive(true);
    if (look.dragSprite) {
        // Read before the drag picture replaces it; without a drag picture `own` is left as it
        // was.
        own = ExtensionMethods::GetSprite(tool);
        ExtensionMethods::SetSprite(tool, look.dragSprite, 100, true);
    }
    if (look.animator)
        ExtensionMethods::EnableAnimation(*look.animator, true);
}

void showPutAway(core::Object* tool, const HeldLook& look, const render::SpriteRef& own)
{
    if (look.particle)
        look.particle->object().setActive(false);
    if (tool && look.dragSprite && own)
        ExtensionMethods::SetSprite(*tool, own, 100, true);
    if (look.animator)
        ExtensionMethods::EnableAnimation(*look.animator, false);
}

} // namespace kit::cleaning
