/*
 * Keeps a picture as text in the preferences and turns it back into a sprite through
 * decodeFeedPicture, with an integer under a second key deciding whether the text is read at all.
 */
#include "services/ads/picture_cache.h"

#include "platform/core/log.h"
#include "platform/media/base64.h"
#include "platform/prefs/prefs.h"
#include "services/ads/picture_fetch.h"

namespace services {

bool storeCachedPicture(std::string_view pictureKey, std::string_view flagKey, std::string_view base64Jpeg)
{
    if (base64Jpeg.empty())
        return false;
    auto& store = prefs::store();
    // The && skips the flag write when the picture write fails.
    return store.setString(pictureKey, base64Jpeg) && store.setInt(flagKey, 1);
}

render::SpriteRef loadCachedPicture(std::string_view pictureKey, std::string_view flagKey)
{
    auto& store = prefs::store();
    if (store.getInt(flagKey) != 1)
        return nullptr;
    std::string why;
    auto bytes = media::base64Decode(store.getString(pictureKey), &why);
    if (bytes) {
        // No cache text is asked for, since the stored text is already there.
        auto out = decodeFeedPicture({reinterpret_cast<const char*>(bytes->data()), bytes->size()},
                                     std::string(pictureKey), false);
        if (out.ok)
            return out.sprite;
        why = out.error;
    }
    core::log("Cached picture under \"", pictureKey, "\" is damaged (", why, "); cleared \"", flagKey, "\"");
    store.setInt(flagKey, 0);
    return nullptr;
}

} // namespace services
