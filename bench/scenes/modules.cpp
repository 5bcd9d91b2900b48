#include "bench/scenes/modules.h"

#include "app/modules.h"

namespace bench {

void installWithoutDisplay(core::Engine& engine)
{
    app::registerAllTypes();
    app::installModules(engine, true);
}

} // namespace bench
