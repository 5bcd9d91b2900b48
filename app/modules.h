#pragma once
// Every module of the game, registered and installed in one place, in dependency order.
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/playtest/runner.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace app {

// The explicit list of every module's component registrations.
void registerAllTypes();

// Opens the window (or the headless surface) and sound, and adds every module's frame hooks to the
// engine in the frame order. Returns what the playtest runner needs of the media layer. Throws
// render::NoDisplay when a window was asked for on a named display that cannot be reached.
playtest::MediaHooks installAll(core::Engine& engine, const Options& options);

// Every module's frame hooks in the frame order, without opening a window: headless, the sound and the
// device silent and recorded. Without a Display the Draw hook builds the draw list but rasterises nothing
// (benchmarks and fuzz targets measure the game's own work that way).
void installModules(core::Engine& engine, bool headless);

// The names playtest scripts give the keys ("key return") and the controller's buttons ("pad a"): one
// for every key and button the game reads.
const std::vector<std::pair<std::string, input::Key>>& keyNames();
const std::vector<std::pair<std::string, input::PadButton>>& padButtonNames();

// Closes the window and the sound device.
void shutdownAll();

} // namespace app
