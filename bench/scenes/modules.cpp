#include "bench/scenes/modules.h"

#include <cstdlib>
#include <string>

#include "app/modules.h"
#include "platform/net/curl_late.h"
#include "platform/render/raster_cache.h"

namespace bench {

void installWithoutDisplay(core::Engine& engine)
{
    app::registerAllTypes();
    // Off unless TY_RASTER_CACHE names a folder, so that first frames show what rasterising costs.
    const char* rasterCache = std::getenv("TY_RASTER_CACHE");
    render::setRasterCacheFolder(rasterCache ? std::string(rasterCache) : std::string());
    net::preloadCurl(); // as the game does at its start
    app::installModules(engine, true);
}

} // namespace bench
