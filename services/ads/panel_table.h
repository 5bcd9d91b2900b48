#pragma once
// Which feed, layout, cached picture, flag and store link belong to each big advert panel, by the name of
// the panel's scene object. One row per panel, so that the picture a panel caches, the picture it shows
// from the cache and the link its install button opens always belong to the same app.
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Which of AdsXMLLoader's three feed addresses a panel downloads.
enum class FeedField { urlXML, urlXML1, urlXML2 };

// Child elements of a big advert entry, by position:
//   NameFirst:    name, picture URL, store link, isAdShow
//   PictureFirst: picture URL (also the name), store link, isAdShow
enum class BigAdLayout { NameFirst, PictureFirst };

struct BigAdPanelRow {
    std::string_view panelName;
    FeedField feed;
    BigAdLayout layout;
    std::string_view pictureKey; // Base64 JPEG of the last picture shown
    std::string_view flagKey;    // 1 once pictureKey holds a picture
    std::string_view linkKey;    // store link of the entry shown
};

// The row of a panel name; empty (and nothing happens on that panel) for a name not in the table.
std::optional<BigAdPanelRow> bigAdPanel(std::string_view panelName);

// The settings path of a feed address ("feeds.bigAd" ...), and the address it holds.
std::string_view feedSettingPath(FeedField field);
std::string feedAddress(FeedField field);

} // namespace services
