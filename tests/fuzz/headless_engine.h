#pragma once
// The engine as the game builds it (every component type, every module's frame hooks), without a Display
// or sound device: what the fuzz targets load arbitrary files into. One per process, never destroyed, so
// the templates and sprites it caches stay reachable.
#include "platform/core/engine.h"

namespace fuzz {

core::Engine& headlessEngine();

} // namespace fuzz
