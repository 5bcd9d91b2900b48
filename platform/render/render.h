#pragma once
// The render module: types for scene files and the Draw hook.
//
//   render::Display display(options);   // app/ owns it
//   render::registerTypes();            // "Camera", "SpriteRenderer", "MeshRenderer"
//   render::install(engine);            // Phase::Draw: collect, sort, cull, submit, present
#include "platform/core/engine.h"

namespace render {

void registerTypes();
void install(core::Engine& engine);

} // namespace render
