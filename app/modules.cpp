#include "app/modules.h"

#include "platform/prefs/prefs.h"
#include "platform/scene/scene.h"

namespace app {

void registerAllTypes() {}

playtest::MediaHooks installAll(core::Engine& engine, const Options& options)
{
    (void)options;
    scene::install(engine);
    return {};
}

void shutdownAll() {}

} // namespace app
