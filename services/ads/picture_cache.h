#pragma once
// The picture cache of the big advert panels in the preferences store: the standard Base64 text of a
// JPEG under a picture key, and 1 under its flag key once that text is complete.
//
//   services::storeCachedPicture(keys::kBigLoadedImage5, keys::kFirst5, base64Jpeg);
//   render::SpriteRef shown = services::loadCachedPicture(keys::kBigLoadedImage5, keys::kFirst5);
//
// The flag is written after the picture, so a crash between the two leaves the flag unset, never a flag
// pointing at a half-written picture. A cached text that does not decode clears its flag and is logged.
#include <string_view>

#include "platform/render/sprite.h"

namespace services {

// False (and nothing flagged) when the text is empty or a write fails.
bool storeCachedPicture(std::string_view pictureKey, std::string_view flagKey, std::string_view base64Jpeg);

// Null when the flag is not 1 or the cached picture is damaged (then the flag is set back to 0).
render::SpriteRef loadCachedPicture(std::string_view pictureKey, std::string_view flagKey);

} // namespace services
