#pragma once
// Animation: "Animator" (animator.h: states, bools, triggers), "Animation" (animation.h: one clip),
// "ParticleSystem" (particle_system.h) and "WavingMesh" (waving_mesh.h: a picture bent like a flag).
// Colour tracks and fades reach renderers through tween/color_target.h (registered here for every engine
// renderer), sprite tracks through sprite_target.h.
//
//   anim::registerTypes();
//   anim::install(engine);   // steps animators, animations and particles once a frame, after tweens
#include "platform/core/engine.h"

namespace anim {

void registerTypes();
void install(core::Engine& engine);

} // namespace anim
