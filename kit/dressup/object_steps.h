#pragma once
// Two small steps the dress-up manager's parts take on optional objects: show or hide one, fire an
// animation trigger on one. Nothing happens without the object (or without its Animator).
#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace kit::dressup {

inline void show(core::Object* o, bool on)
{
    if (o)
        o->setActive(on);
}

inline void trigger(core::Object* panel, const char* name)
{
    if (!panel)
        return;
    if (auto* a = panel->getComponent<anim::Animator>())
        a->setTrigger(name);
}

} // namespace kit::dressup
