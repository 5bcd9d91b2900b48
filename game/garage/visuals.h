#pragma once
// Colour and alpha of whatever draws a garage object (a sprite renderer or a UI graphic), and fading it.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace game::garage {

// The colour of the object's sprite renderer, else of its UI graphic; white when it has neither.
core::Color colorOf(const core::Object& object);
// Sets it on whichever of the two the object has; false when it has none.
bool setColor(core::Object& object, core::Color color);
// Keeps the colour, changes its alpha.
bool setAlpha(core::Object& object, float alpha);

// Fades the object's colour alpha with the default curve. Uses the engine's fade where the drawing
// component takes one, and a number tween running on the object otherwise, so that tween::stopAll on the
// object stops either.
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
