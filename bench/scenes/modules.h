#pragma once
// The game's engine for measuring: every component type and module hook in app::installAll's order.
#include "platform/core/engine.h"

namespace bench {

// Without a Display the Draw hook collects, sorts and culls the draw list but rasterises nothing: what a
// frame costs the game's code and the engine, not the software renderer.
void installWithoutDisplay(core::Engine& engine);

} // namespace bench
