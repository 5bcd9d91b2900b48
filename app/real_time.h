#pragma once
// The game's own loop when a player plays: frames paced to the target frame rate; while the window is in
// the background (hidden, minimised, without focus) no frame runs and every sound is paused, as a phone
// app is paused, and it all goes on where it was when the window comes back.
#include "platform/core/engine.h"

namespace app {

// Runs until the engine is asked to quit, or for `seconds` of wall-clock time when above 0.
void runRealTime(core::Engine& engine, double seconds);

} // namespace app
