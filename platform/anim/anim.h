#pragma once
// Animation: "Animator" (animator.h: states, bools, triggers), "Animation" (animation.h: one clip) and
// "ParticleSystem" (particle_system.h). Colour and sprite tracks reach renderers through targets.h.
//
//   anim::registerTypes();
//   anim::install(engine);   // steps animators, animations and particles once a frame, after tweens
#include "platform/core/engine.h"

namespace anim {

void registerTypes();
void install(core::Engine& engine);

} // namespace anim
