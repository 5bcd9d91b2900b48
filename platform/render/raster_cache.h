#pragma once
// The raster cache on disk: SVG rasters kept between runs, so a second start rasterises nothing. One file
// per raster, named by the SVG's content hash and the pixel size; inside, a header (magic, key, size,
// payload length and checksum) and the RGBA pixels, zstd-compressed. A file that is short, foreign, damaged or for
// another key reads as a miss and is written again; writes go to a temporary file renamed into place,
// so several processes may share the folder.
//
//   render::setRasterCacheFolder(render::defaultRasterCacheFolder()); // the game, at start
//   if (TextureRef t = render::rasterCache().load(key, w, h)) ...
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace render {

// The SVG's content, hashed twice with different seeds: 128 bits, so unrelated art never shares a key.
struct RasterKey {
    std::uint64_t a = 0, b = 0;
    static RasterKey of(std::string_view svg);
    bool operator==(const RasterKey&) const = default;
};

// $XDG_CACHE_HOME/truckyard/rasters (an absolute value only), else ~/.cache/truckyard/rasters.
std::string defaultRasterCacheFolder();
// Empty (the default) turns the cache off.
void setRasterCacheFolder(std::string folder);
const std::string& rasterCacheFolder();

// Null on a miss of any kind. Safe from any thread.
TextureRef loadCachedRaster(const RasterKey& key, int width, int height);
// A file for that key and size is there (not checked further).
bool cachedRasterExists(const RasterKey& key, int width, int height);
// Best effort: a folder that cannot be written is logged once and left alone.
void storeCachedRaster(const RasterKey& key, const Texture& raster);

} // namespace render
