#pragma once
// Colour and alpha of whatever draws a garage object, and fading it: the engine's colour targets
// (platform/tween/color_target.h) under the garage's names.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace game::garage {

// The colour of the object's colour target (sprite renderer, UI graphic ...); white when it has none.
core::Color colorOf(const core::Object& object);
// Sets it on whichever of the two the object has; false when it has none.
bool setColor(core::Object& object, core::Color color);
// Keeps the colour, changes its alpha.
bool setAlpha(core::Object& object, float alpha);

// Fades the object with the engine's fade (tween::fadeTo, the default curve); tween::stopAll on the
// object stops it. A UI image fades by its renderer alpha, so its colour stays as set.
void fade(core::Object& object, float alpha, float seconds);

// Enables or disables the first component of type T on the object; false when it has none.
template <class T>
bool enableFirst(core::Object& object, bool enabled)
{
    if (T* c = object.getComponent<T>()) {
        c->setEnabled(enabled);
        return true;
    }
    return false;
}

} // namespace game::garage
