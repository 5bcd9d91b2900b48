#include "tests/fuzz/headless_engine.h"

#include "app/modules.h"
#include "platform/core/log.h"

namespace fuzz {

core::Engine& headlessEngine()
{
    static core::Engine* engine = [] {
        // Every rejected input is logged by the modules; keep the fuzzer's output readable.
        core::setLogSink([](std::string_view) {});
        auto* e = new core::Engine;
        app::registerAllTypes();
        app::installModules(*e, true); // no Display: the Draw hook builds the draw list only
        return e;
    }();
    return *engine;
}

} // namespace fuzz
