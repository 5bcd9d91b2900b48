#pragma once
// What a cleaning tool shows while the child holds it: its particles running, its drag picture instead of
// its own, its animation playing. Taking it out shows them; putting it away gives the tool its own
// picture back and stops the rest. Every part is optional.
#include "platform/anim/particle_system.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace kit::cleaning {

struct HeldLook {
    anim::ParticleSystem* particle = nullptr; // switched on while held
    render::SpriteRef dragSprite;             // shown while held
    core::Object* animator = nullptr;         // its animation runs while held
};

// The tool is taken: `own` keeps the tool's picture when a drag picture replaces it.
void showHeld(core::Object& tool, const HeldLook& look, render::SpriteRef& own);
// The tool is let go (it may be gone): its own picture back where a drag picture was shown.
void showPutAway(core::Object* tool, const HeldLook& look, const render::SpriteRef& own);

} // namespace kit::cleaning
